/* Meters of a web-panel page: a bar lit from the bottom (vertical) or the left (horizontal) in
   the lit colour as far as the value lies between the entry's lowest and highest value, the rest
   in the unlit colour, the segment mask over both. Peak kinds keep a line at the highest value
   for two seconds before it falls to the current one. The value's text shows below the bar. */
'use strict';

(function (global) {
    if (typeof global.ZregisterWidget !== 'function')
        return;

    const peakHoldTime = 2000;
    const defaultLit = '#20d040';
    const defaultUnlit = '#203020';

    function meter(vertical, peaks) {
        return function (entry, element, core) {
            const part = function (suffix) { return global.document.getElementById(entry.objName + suffix); };
            const lit = part('_Mask');
            const unlit = part('_OffMask');
            const peakLine = part('_Peak');
            const field = part('_Value');
            const range = core.ZrangeOf(entry);
            let level = 0;
            let peak = null;
            let peakTimer = null;

            core.ZyieldPageCover(entry);
            const litColour = core.ZcssColour(entry.objLEDColor);
            const unlitColour = core.ZcssColour(entry.objLEDOffColor);
            if (lit !== null)
                lit.style.backgroundColor = litColour === null ? defaultLit : litColour;
            if (unlit !== null)
                unlit.style.backgroundColor = unlitColour === null ? defaultUnlit : unlitColour;
            if (peakLine !== null)
                peakLine.style.display = peaks ? '' : 'none';
            if (field !== null)
                field.readOnly = true;

            function fractionOf(raw) {
                const value = Number(raw);
                if (!Number.isFinite(value) || range.high <= range.low)
                    return 0;
                return Math.min(1, Math.max(0, (value - range.low) / (range.high - range.low)));
            }

            /** The bar's length in pixels: the unlit part spans it all. */
            function barLength() {
                if (unlit === null)
                    return 0;
                return vertical ? unlit.clientHeight : unlit.clientWidth;
            }

            function draw() {
                const length = barLength();
                if (lit !== null) {
                    if (vertical)
                        lit.style.height = Math.round(level * length) + 'px';
                    else
                        lit.style.width = Math.round(level * length) + 'px';
                }
                element.dataset.level = level.toFixed(3);
                if (peaks && peakLine !== null && peak !== null && unlit !== null) {
                    const offset = Math.round(peak.fraction * length);
                    if (vertical)
                        peakLine.style.top = (unlit.offsetTop + length - offset) + 'px';
                    else
                        peakLine.style.left = (unlit.offsetLeft + offset) + 'px';
                    element.dataset.peak = String(peak.raw);
                }
            }

            function dropPeak(raw) {
                peakTimer = null;
                peak = { fraction: level, raw: raw, since: Date.now() };
                draw();
            }

            function holdPeak(raw) {
                const now = Date.now();
                if (peak === null || level >= peak.fraction || now - peak.since >= peakHoldTime)
                    peak = { fraction: level, raw: raw, since: now };
                if (peakTimer !== null)
                    global.clearTimeout(peakTimer);
                // Values come only when they change: a peak above a steady value still falls.
                if (peak.fraction > level)
                    peakTimer = global.setTimeout(function () { dropPeak(raw); },
                        Math.max(0, peakHoldTime - (now - peak.since)));
            }

            draw();
            return {
                ZshowValue: function (raw, display, text) {
                    level = fractionOf(raw);
                    if (peaks)
                        holdPeak(raw);
                    draw();
                    if (field !== null)
                        field.value = text;
                }
            };
        };
    }

    global.ZregisterWidget('VerticalMeter', meter(true, false));
    global.ZregisterWidget('HorizontalMeter', meter(false, false));
    global.ZregisterWidget('VerticalPeakMeter', meter(true, true));
    global.ZregisterWidget('HorizontalPeakMeter', meter(false, true));
})(window);
