/* Buttons of a web-panel page. Page buttons open their target page through the device's login
   script, as the index page does, so a protected page asks for its password on the way in. */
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
})(window);
