/* Preset buttons of a web-panel page: the button shows the preset's number and name; a press sends
   the number to every parameter of the button (for all devices, to the same parameter on every
   listed device too), also when the device holds that preset already. The button shows itself
   active while the device's value is its preset number. */
'use strict';

(function (global) {
    if (typeof global.ZregisterWidget !== 'function')
        return;

    const pressFlash = 150;

    function presetButton(entry, element, core) {
        const part = function (suffix) { return global.document.getElementById(entry.objName + suffix); };
        const number = part('_Number');
        const name = part('_Name');
        const presetId = Number.isInteger(entry.presetID) ? entry.presetID : null;
        const locked = entry.nonControl === true;
        let shown = false;

        element.setAttribute('role', 'button');
        element.tabIndex = locked ? -1 : 0;
        const border = core.ZcssColour(entry.borderColor);
        if (border !== null)
            element.style.borderColor = border;
        if (number !== null)
            number.textContent = presetId === null ? '' : String(presetId);
        if (name !== null)
            name.textContent = typeof entry.presetNameString === 'string' ? entry.presetNameString : '';

        function show(active) {
            element.dataset.state = active ? 'on' : 'off';
            element.classList.toggle('ZPresetActive', active);
        }

        function press() {
            if (locked || !shown || presetId === null)
                return;
            element.classList.add('ZPresetPressed');
            global.setTimeout(function () { element.classList.remove('ZPresetPressed'); }, pressFlash);
            core.ZsendValue(entry, presetId);
        }

        element.addEventListener('click', press);
        element.addEventListener('keydown', function (event) {
            if ((event.key === 'Enter' || event.key === ' ') && !event.repeat) {
                event.preventDefault();
                press();
            }
        });

        show(false);
        return {
            ZshowValue: function (raw) {
                shown = true;
                show(presetId !== null && Number(raw) === presetId);
            }
        };
    }

    global.ZregisterWidget('PresetButton', presetButton);
})(window);
