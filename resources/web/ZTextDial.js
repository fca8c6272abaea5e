/* Dials of a web-panel page: round, custom round, text and compact dials turn a thumb or a mark
   over 270 degrees with the value; up and down buttons step by the entry's step (times 1, 5 or 10
   on the scale dial, whose scale buttons choose the factor); a value typed into the value field is
   taken on Return and put on the step grid. Dragging a turning dial up or down turns it, the
   dial's height covering the whole range. */
'use strict';

(function (global) {
    if (typeof global.ZregisterWidget !== 'function')
        return;

    const sendInterval = 100;
    const sweep = 270;

    function part(entry, suffix) {
        return global.document.getElementById(entry.objName + suffix);
    }

    function dial(turning, scaled) {
        return function (entry, element, core) {
            const field = part(entry, '_Value');
            const off = part(entry, '_Off');
            const up = part(entry, '_Up');
            const down = part(entry, '_Down');
            const range = core.ZrangeOf(entry);
            const send = core.ZthrottledSender(entry, sendInterval);
            const locked = entry.nonControl === true;
            let current = range.low;
            let text = '';
            let shown = false;
            let factor = 1;

            // The core covers a bound widget until its first value; the page's own cover would
            // never go.
            if (off !== null && core.ZparameterKeys(entry).length > 0)
                off.style.display = 'none';

            const turned = turning === null ? null : part(entry, turning);
            if (turned !== null && entry.objType === 'SimpleDial') {
                const knob = core.ZcssColour(entry.objKnobColor);
                const rail = core.ZcssColour(entry.objRailColor);
                const mark = part(entry, '_RotateMark');
                if (knob !== null)
                    turned.style.backgroundColor = knob;
                if (mark !== null && rail !== null)
                    mark.style.backgroundColor = rail;
            }

            // The space the step buttons and the value take below a turning part.
            const below = up !== null || down !== null ? 46 : 26;
            const turningParts = [turned, turning === '_Indicator' ? part(entry, '_Thumb') : null].filter(
                function (element) { return element !== null; });

            function fit() {
                const size = Math.max(0, Math.min(element.clientWidth, element.clientHeight - below - 2));
                turningParts.forEach(function (turningPart) {
                    turningPart.style.width = size + 'px';
                    turningPart.style.height = size + 'px';
                    turningPart.style.left = ((element.clientWidth - size) / 2) + 'px';
                });
            }
            fit();

            function turn(raw) {
                if (turned === null)
                    return;
                const fraction = range.high > range.low ? (raw - range.low) / (range.high - range.low) : 0;
                const angle = -sweep / 2 + Math.min(1, Math.max(0, fraction)) * sweep;
                turned.style.transform = 'rotate(' + angle.toFixed(1) + 'deg)';
            }

            function operable() {
                return !locked && shown;
            }

            function change(raw, final) {
                current = core.ZsnapValue(entry, raw);
                turn(current);
                send(current, final);
            }

            function stepper(button, direction) {
                if (button === null)
                    return;
                button.setAttribute('role', 'button');
                button.addEventListener('click', function () {
                    if (operable())
                        change(current + direction * factor * range.step, true);
                });
            }
            stepper(up, 1);
            stepper(down, -1);

            if (scaled) {
                const buttons = [['_1X', 1], ['_5X', 5], ['_10X', 10]].map(function (pair) {
                    return { element: part(entry, pair[0]), factor: pair[1] };
                }).filter(function (button) { return button.element !== null; });
                const choose = function (chosen) {
                    factor = chosen.factor;
                    buttons.forEach(function (button) {
                        button.element.classList.toggle('ZDialScaleChosen', button === chosen);
                    });
                };
                buttons.forEach(function (button) {
                    button.element.setAttribute('role', 'button');
                    button.element.addEventListener('click', function () {
                        if (!locked)
                            choose(button);
                    });
                });
                if (buttons.length > 0)
                    choose(buttons[0]);
            }

            if (field !== null) {
                field.readOnly = locked;
                field.addEventListener('keydown', function (event) {
                    if (event.key === 'Escape') {
                        field.value = text;
                        field.blur();
                    }
                    if (event.key !== 'Enter')
                        return;
                    event.preventDefault();
                    const raw = operable() ? core.ZtypedValue(entry, field.value) : null;
                    if (raw === null)
                        field.value = text;
                    else
                        change(raw, true);
                    field.blur();
                });
                field.addEventListener('blur', function () {
                    field.value = text;
                });
            }

            if (turned !== null) {
                let drag = null;
                turned.style.touchAction = 'none';
                turned.addEventListener('pointerdown', function (event) {
                    if (!operable())
                        return;
                    event.preventDefault();
                    turned.setPointerCapture(event.pointerId);
                    drag = { y: event.clientY, start: current, last: current };
                });
                turned.addEventListener('pointermove', function (event) {
                    if (drag === null)
                        return;
                    const height = Math.max(1, element.getBoundingClientRect().height);
                    const raw = core.ZsnapValue(entry, drag.start + (drag.y - event.clientY) / height
                        * (range.high - range.low));
                    if (raw !== drag.last) {
                        drag.last = raw;
                        change(raw, false);
                    }
                });
                const endDrag = function (event) {
                    if (drag === null)
                        return;
                    const moved = drag.last !== drag.start;
                    drag = null;
                    if (turned.hasPointerCapture(event.pointerId))
                        turned.releasePointerCapture(event.pointerId);
                    if (moved)
                        change(current, true);
                };
                turned.addEventListener('pointerup', endDrag);
                turned.addEventListener('pointercancel', endDrag);
            }

            turn(current);
            return {
                ZshowValue: function (raw, display, shownText) {
                    shown = true;
                    if (Number.isFinite(Number(raw))) {
                        current = Number(raw);
                        turn(current);
                    }
                    text = shownText;
                    // A value from the device does not overwrite what the user is typing.
                    if (field !== null && global.document.activeElement !== field)
                        field.value = text;
                }
            };
        };
    }

    global.ZregisterWidget('Dial', dial('_RotateThumb', false));
    global.ZregisterWidget('SimpleDial', dial('_RotateThumb', false));
    global.ZregisterWidget('TextDial', dial('_Indicator', false));
    global.ZregisterWidget('CompactDial', dial('_Indicator', false));
    global.ZregisterWidget('UpDownDial', dial(null, false));
    global.ZregisterWidget('UpDownScaleDial', dial(null, true));
})(window);
