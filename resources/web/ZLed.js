/* LEDs of a web-panel page: the lamp is lit in the LED's colour while the device's raw value is at
   or above the threshold, or below it when the LED is reversed; the value's text shows beside it.
   An LED only shows: it takes no input. */
'use strict';

(function (global) {
    if (typeof global.ZregisterWidget !== 'function')
        return;

    const defaultLit = '#ff3030';

    function led(entry, element, core) {
        const part = function (suffix) { return global.document.getElementById(entry.objName + suffix); };
        const onMask = part('_OnMask');
        const offMask = part('_OffMask');
        const field = part('_Value');
        const threshold = Number.isFinite(Number(entry.threshold)) ? Number(entry.threshold) : 0;
        const reversed = entry.reverse === true;

        core.ZyieldPageCover(entry);
        const colour = core.ZcssColour(entry.ledColor);
        if (onMask !== null)
            onMask.style.backgroundColor = colour === null ? defaultLit : colour;
        if (field !== null)
            field.readOnly = true;

        function show(on) {
            element.dataset.state = on ? 'on' : 'off';
            element.classList.toggle('ZLedOn', on);
            if (onMask !== null)
                onMask.style.visibility = on ? 'visible' : 'hidden';
        }

        show(false);
        return {
            ZshowValue: function (raw, display, text) {
                const value = Number(raw);
                show(Number.isFinite(value) && (value >= threshold) !== reversed);
                if (field !== null)
                    field.value = text;
            }
        };
    }

    global.ZregisterWidget('Led', led);
})(window);
