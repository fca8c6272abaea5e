/* Pictures of a web-panel page: the image of the device's panel image set ("images/" beside the
   page), scaled to the block; the neutral placeholder of the styles when it cannot be loaded. */
'use strict';

(function (global) {
    if (typeof global.ZregisterWidget !== 'function')
        return;

    const placeholder = 'styles/Image.png';

    /** An image filling the parent; a name that does not load gives the placeholder, once. */
    function ZmakeWebImage(parent, imageName) {
        const image = global.document.createElement('img');
        image.className = 'ZImagePicture';
        image.alt = '';
        image.draggable = false;
        image.addEventListener('error', function fallBack() {
            image.removeEventListener('error', fallBack);
            image.src = placeholder;
        });
        const name = typeof imageName === 'string' ? imageName : '';
        // Encoded as one path segment: a name cannot reach outside the image folder.
        image.src = name === '' ? placeholder : 'images/' + encodeURIComponent(name);
        parent.appendChild(image);
        return image;
    }

    global.ZmakeWebImage = ZmakeWebImage;
    global.ZregisterWidget('Image', function (entry, element) {
        ZmakeWebImage(element, entry.image);
        return {};
    });
})(window);
