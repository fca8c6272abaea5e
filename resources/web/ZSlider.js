/* Sliders of a web-panel page: a slit, a thumb on it and the value below. Dragging the thumb or
   clicking the slit sends the value under the pointer, on the step grid; while a drag goes on at
   most every 100 ms, so a device is not flooded, and always once more on release. Custom sliders
   draw the slit and the thumb in the entry's rail and knob colours. */
'use strict';

(function (global) {
    if (typeof global.ZregisterWidget !== 'function')
        return;

    const sendInterval = 100;

    function part(entry, suffix) {
        return global.document.getElementById(entry.objName + suffix);
    }

    function slider(vertical, custom) {
        return function (entry, element, core) {
            const slit = part(entry, '_Slit');
            const thumb = part(entry, '_Thumb');
            const field = part(entry, '_Value');
            const off = part(entry, '_Off');
            const range = core.ZrangeOf(entry);
            let current = range.low;
            let shown = false;

            // The core covers a bound widget until its first value; the page's own cover would
            // never go.
            if (off !== null && core.ZparameterKeys(entry).length > 0)
                off.style.display = 'none';
            if (field !== null)
                field.readOnly = true;
            if (custom) {
                const knob = core.ZcssColour(entry.objKnobColor);
                const rail = core.ZcssColour(entry.objRailColor);
                if (thumb !== null && knob !== null)
                    thumb.style.backgroundColor = knob;
                if (slit !== null && rail !== null)
                    slit.style.backgroundColor = rail;
            }
            if (slit === null || thumb === null)
                return {};

            function fractionOf(raw) {
                return range.high > range.low ? (raw - range.low) / (range.high - range.low) : 0;
            }

            function placeThumb(raw) {
                const fraction = Math.min(1, Math.max(0, fractionOf(raw)));
                if (vertical)
                    thumb.style.top = (slit.offsetTop + (1 - fraction) * slit.offsetHeight) + 'px';
                else
                    thumb.style.left = (slit.offsetLeft + fraction * slit.offsetWidth) + 'px';
            }

            /** The raw value a pixel distance along the slit stands for. */
            function rawPerPixel() {
                const length = vertical ? slit.offsetHeight : slit.offsetWidth;
                return length > 0 ? (range.high - range.low) / length : 0;
            }

            function valueAt(clientX, clientY) {
                const box = slit.getBoundingClientRect();
                const fraction = vertical ? (box.bottom - clientY) / Math.max(1, box.height)
                    : (clientX - box.left) / Math.max(1, box.width);
                return core.ZsnapValue(entry, range.low + Math.min(1, Math.max(0, fraction)) * (range.high - range.low));
            }

            let drag = null;
            const send = core.ZthrottledSender(entry, sendInterval);

            function move(raw) {
                current = core.ZsnapValue(entry, raw);
                placeThumb(current);
            }

            thumb.addEventListener('pointerdown', function (event) {
                if (entry.nonControl === true || !shown)
                    return;
                event.preventDefault();
                event.stopPropagation();
                thumb.setPointerCapture(event.pointerId);
                drag = { x: event.clientX, y: event.clientY, start: current, last: current };
            });
            thumb.addEventListener('pointermove', function (event) {
                if (drag === null)
                    return;
                const pixels = vertical ? drag.y - event.clientY : event.clientX - drag.x;
                move(drag.start + pixels * rawPerPixel());
                if (current !== drag.last) {
                    drag.last = current;
                    send(current, false);
                }
            });
            function endDrag(event) {
                if (drag === null)
                    return;
                drag = null;
                if (thumb.hasPointerCapture(event.pointerId))
                    thumb.releasePointerCapture(event.pointerId);
                send(current, true);
            }
            thumb.addEventListener('pointerup', endDrag);
            thumb.addEventListener('pointercancel', endDrag);

            slit.addEventListener('click', function (event) {
                if (entry.nonControl === true || !shown)
                    return;
                move(valueAt(event.clientX, event.clientY));
                send(current, true);
            });

            placeThumb(current);
            global.addEventListener('resize', function () { placeThumb(current); });
            return {
                ZshowValue: function (raw, display, text) {
                    shown = true;
                    // A value from the device does not move a thumb the user is holding.
                    if (drag === null && Number.isFinite(Number(raw))) {
                        current = Number(raw);
                        placeThumb(current);
                    }
                    if (field !== null)
                        field.value = text;
                }
            };
        };
    }

    global.ZregisterWidget('VerticalSlider', slider(true, false));
    global.ZregisterWidget('HorizontalSlider', slider(false, false));
    global.ZregisterWidget('VerticalSimpleSlider', slider(true, true));
    global.ZregisterWidget('HorizontalSimpleSlider', slider(false, true));
})(window);
