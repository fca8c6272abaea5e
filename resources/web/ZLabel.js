/* Labels of a web-panel page: the text, centred, in the text colour and font size of the entry.
   The text goes in as text, never as markup. */
'use strict';

(function (global) {
    if (typeof global.ZregisterWidget !== 'function')
        return;

    global.ZregisterWidget('Label', function (entry, element, core) {
        const border = core.ZcssColour(entry.borderColor);
        if (border !== null)
            element.style.border = '1px solid ' + border;
        const name = global.document.getElementById(entry.objName + '_Name');
        if (name !== null)
            name.textContent = typeof entry.labelText === 'string' ? entry.labelText : '';
        return {};
    });
})(window);
