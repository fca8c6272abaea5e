/* Buttons of a web-panel page.

   Page buttons open their target page through the device's login script, as the index page does,
   so a protected page asks for its password on the way in.

   Control buttons send values: a push button its action value on every press (the same value
   again too, so a device acts on each press); a toggle switches between the top and the bottom
   of its range (the other way round when reversed) and shows its on or off label; a momentary
   button holds the on value while it is pressed and sends the off value when let go. Image kinds
   show the pictures of the device's panel image set, the others draw themselves in the entry's
   colours. Toggle and momentary buttons show the value the device reports. */
'use strict';

(function (global) {
    if (typeof global.ZregisterWidget !== 'function')
        return;

    function pageButton(withImage) {
        return function (entry, element, core) {
            const border = core.ZcssColour(entry.borderColor);
            if (border !== null)
                element.style.borderColor = border;
            const name = global.document.getElementById(entry.objName + '_Name');
            if (withImage) {
                element.classList.add('ZImageButton');
                // The picture script may come later in the page or not at all.
                if (typeof global.ZmakeWebImage === 'function')
                    global.ZmakeWebImage(element, entry.image);
            } else if (name !== null) {
                name.textContent = typeof entry.objLabel === 'string' ? entry.objLabel : '';
            }
            element.setAttribute('role', 'button');
            element.tabIndex = 0;
            const open = function () { core.ZopenPage(entry.page); };
            element.addEventListener('click', open);
            element.addEventListener('keydown', function (event) {
                if (event.key === 'Enter' || event.key === ' ') {
                    event.preventDefault();
                    open();
                }
            });
            return {};
        };
    }

    global.ZregisterWidget('PageButton', pageButton(false));
    global.ZregisterWidget('PageImageButton', pageButton(true));

    // -------------------------------------------------------------------------------------------
    // Control buttons

    const pressFlash = 150;

    function text(value) {
        return typeof value === 'string' ? value : '';
    }

    function picture(parent, name) {
        if (typeof global.ZmakeWebImage !== 'function')
            return null;
        const image = global.ZmakeWebImage(parent, name);
        image.classList.add('ZButtonPicture');
        // Below the label and the covers.
        parent.insertBefore(image, parent.firstChild);
        return image;
    }

    /** The look of a kind: its class, and whether it shows pictures or a colour when off. */
    function lookOf(kind) {
        if (/Image/.test(kind))
            return 'ZImageButton';
        if (/Simple/.test(kind))
            return 'ZSimpleButton';
        if (kind === 'ToggleRoundButton')
            return 'ZRoundButton';
        if (kind === 'ToggleColorButton')
            return 'ZColourButton';
        return 'ZPlainButton';
    }

    function controlButton(entry, element, core) {
        const part = function (suffix) { return global.document.getElementById(entry.objName + suffix); };
        const name = part('_Name');
        const mask = part('_OffMask');
        const off = part('_Off');
        const look = lookOf(entry.objType);
        // Colour and round push buttons share the toggle kinds' types; the action value tells them
        // apart, and a round momentary button says so itself.
        const action = Number.isInteger(entry.actionValue);
        const momentary = !action && (entry.momentary === true || /^Momentary/.test(entry.objType));
        const locked = entry.nonControl === true;
        const range = core.ZrangeOf(entry);
        const reversed = entry.reverse === true;
        const onValue = reversed ? range.low : range.high;
        const offValue = reversed ? range.high : range.low;
        const fill = core.ZcssColour(entry.objColor);
        const offFill = core.ZcssColour(entry.objOffColor);
        let on = false;
        let shown = false;
        let pressed = false;

        element.classList.add(look);
        element.setAttribute('role', 'button');
        element.tabIndex = locked ? -1 : 0;
        const border = core.ZcssColour(entry.borderColor);
        if (border !== null)
            element.style.borderColor = border;
        // The core covers a bound button until its first value; the page's own cover would never go.
        if (off !== null && core.ZparameterKeys(entry).length > 0)
            off.style.display = 'none';

        const offPicture = look === 'ZImageButton' ? picture(element, text(entry.image)) : null;
        const onPicture = look === 'ZImageButton' && !action && text(entry.onImage) !== ''
            ? picture(element, text(entry.onImage)) : null;

        function show() {
            element.classList.toggle('ZButtonOn', on);
            element.dataset.state = on ? 'on' : 'off';
            if (name !== null)
                name.textContent = on && text(entry.objOnLabel) !== '' ? text(entry.objOnLabel) : text(entry.objLabel);
            if (onPicture !== null) {
                onPicture.style.display = on ? '' : 'none';
                offPicture.style.display = on ? 'none' : '';
            }
            // Colour kinds show the off colour when off; without one, and for the custom kinds, a
            // mask dims the button's own colour.
            const colourKind = look === 'ZColourButton' || look === 'ZRoundButton';
            if (colourKind && !action)
                element.style.backgroundColor = !on && offFill !== null ? offFill : fill === null ? '' : fill;
            if (mask !== null)
                mask.style.display = !action && !on && look !== 'ZImageButton' && look !== 'ZPlainButton'
                    && (offFill === null || !colourKind) ? 'block' : 'none';
        }

        function operable() {
            return !locked && shown;
        }

        function send(raw) {
            core.ZsendValue(entry, raw);
        }

        function flash() {
            element.classList.add('ZButtonPressed');
            global.setTimeout(function () { element.classList.remove('ZButtonPressed'); }, pressFlash);
        }

        function press() {
            if (!operable())
                return;
            if (action) {
                flash();
                send(entry.actionValue);
            } else if (!momentary) {
                on = !on;
                show();
                send(on ? onValue : offValue);
            }
        }

        function hold(down) {
            if (!momentary || pressed === down || (down && !operable()))
                return;
            pressed = down;
            on = down;
            show();
            send(down ? onValue : offValue);
        }

        element.addEventListener('click', press);
        element.addEventListener('keydown', function (event) {
            if (event.key !== 'Enter' && event.key !== ' ')
                return;
            event.preventDefault();
            if (momentary)
                hold(true);
            else if (!event.repeat)
                press();
        });
        element.addEventListener('keyup', function (event) {
            if (event.key === 'Enter' || event.key === ' ')
                hold(false);
        });
        if (momentary) {
            element.style.touchAction = 'none';
            element.addEventListener('pointerdown', function (event) {
                if (!operable())
                    return;
                event.preventDefault();
                element.setPointerCapture(event.pointerId);
                hold(true);
            });
            // However the press ends (let go, taken away, the page hidden), the off value follows.
            ['pointerup', 'pointercancel', 'lostpointercapture'].forEach(function (type) {
                element.addEventListener(type, function () { hold(false); });
            });
            element.addEventListener('blur', function () { hold(false); });
            global.addEventListener('pagehide', function () { hold(false); });
        }

        show();
        return {
            ZshowValue: function (raw) {
                shown = true;
                const value = Number(raw);
                // A value between the two ends shows the state it is nearer to; a press held
                // down shows on until it is let go.
                if (!action && Number.isFinite(value) && !pressed)
                    on = Math.abs(value - onValue) < Math.abs(value - offValue);
                show();
            }
        };
    }

    ['ActionButton', 'ActionImageButton', 'ActionSimpleButton', 'ToggleButton', 'ToggleColorButton',
        'ToggleRoundButton', 'ToggleImageButton', 'ToggleSimpleButton', 'MomentaryImageButton',
        'MomentarySimpleButton'].forEach(function (type) { global.ZregisterWidget(type, controlButton); });
})(window);
