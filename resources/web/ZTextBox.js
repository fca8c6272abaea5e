/* Text boxes of a web-panel page: the field shows the value's text; a text typed into it is taken
   on Return. A target of a driver takes the text as it is, a module parameter the number (or value
   text) it stands for, put on the entry's grid; anything else puts the shown text back, as Escape
   and leaving the field do. A non-controllable text box only shows. */
'use strict';

(function (global) {
    if (typeof global.ZregisterWidget !== 'function')
        return;

    // What the device's value store takes of a text.
    const longestText = 64;

    function textBox(entry, element, core) {
        const field = global.document.getElementById(entry.objName + '_Value');
        const locked = entry.nonControl === true;
        let text = '';
        let shown = false;

        core.ZyieldPageCover(entry);
        if (field === null)
            return {};
        field.readOnly = locked;

        function restore() {
            field.value = text;
        }

        function take() {
            const typed = field.value;
            if (locked || !shown)
                return false;
            if (core.ZtakesText(entry)) {
                // Line breaks and other control characters cannot be part of a parameter's text.
                if (typed.length > longestText || /[\u0000-\u001f\u007f]/.test(typed))
                    return false;
                core.ZsendText(entry, typed);
                return true;
            }
            const raw = core.ZtypedValue(entry, typed);
            if (raw === null)
                return false;
            core.ZsendValue(entry, raw);
            return true;
        }

        field.addEventListener('keydown', function (event) {
            if (event.key === 'Escape') {
                restore();
                field.blur();
                return;
            }
            if (event.key !== 'Enter')
                return;
            event.preventDefault();
            if (!take())
                restore();
            field.blur();
        });
        field.addEventListener('blur', restore);

        return {
            ZshowValue: function (raw, display, shownText) {
                shown = true;
                text = shownText;
                // A value from the device does not overwrite what the user is typing.
                if (global.document.activeElement !== field)
                    field.value = text;
            }
        };
    }

    global.ZregisterWidget('TextBox', textBox);
})(window);
