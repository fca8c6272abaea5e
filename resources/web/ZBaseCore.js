/* Core of a generated web-panel page: places the widgets the page's object list describes, hands
   each to the script registered for its type, and keeps the values of the parameters they show in
   step with the device ("cgi/" scripts beside the page). Plain ES2017, no framework; the device's
   own scripts are the only addresses it talks to.

   ZKelbrandorBaseCore.js is this file with another coreKind line: a page loads one of the two, and
   each has to stand alone on its device. A test keeps the two in step. */
'use strict';

(function (global) {
    const coreKind = 'standard';

    const pollInterval = 500;
    const longestPollInterval = 8000;
    const transparentNames = ['', 'transparentblack', 'transparentwhite', 'transparent'];

    const constructors = Object.create(null);
    const widgetsByKey = new Map();
    const rawValues = new Map();
    const lastWrites = new Map();
    let sequence = 0;
    let pollDelay = pollInterval;
    let pollTimer = null;

    // -------------------------------------------------------------------------------------------
    // Colours and placing

    function isTransparent(name) {
        return transparentNames.indexOf(String(name || '').toLowerCase()) >= 0;
    }

    /** A CSS colour for a colour name of the designer ("Red", "lightgrey", "ff3366cc" as ARGB);
        null for the transparent names and for names no browser knows. */
    function cssColour(name) {
        const text = String(name || '');
        if (isTransparent(text))
            return null;
        if (/^[0-9a-fA-F]{8}$/.test(text)) {
            const argb = parseInt(text, 16);
            const alpha = ((argb >>> 24) & 0xff) / 255;
            return 'rgba(' + ((argb >>> 16) & 0xff) + ', ' + ((argb >>> 8) & 0xff) + ', ' + (argb & 0xff) + ', '
                + alpha.toFixed(3) + ')';
        }
        if (/^[0-9a-fA-F]{6}$/.test(text))
            return '#' + text;
        const lower = text.toLowerCase();
        if (!/^[a-z]+$/.test(lower))
            return null;
        if (global.CSS && typeof global.CSS.supports === 'function' && !global.CSS.supports('color', lower))
            return null;
        return lower;
    }

    function place(entry, element) {
        const style = element.style;
        style.position = 'absolute';
        style.left = (Number(entry.x) || 0) + 'px';
        style.top = (Number(entry.y) || 0) + 'px';
        style.width = Math.max(0, Number(entry.width) || 0) + 'px';
        style.height = Math.max(0, Number(entry.height) || 0) + 'px';
        style.boxSizing = 'border-box';
        if (Number(entry.fontSize) > 0)
            style.fontSize = Number(entry.fontSize) + 'px';
        const fill = cssColour(entry.objColor);
        style.backgroundColor = fill === null ? 'transparent' : fill;
        const text = cssColour(entry.textColor);
        if (text !== null)
            style.color = text;
    }

    // -------------------------------------------------------------------------------------------
    // Parameters and values

    function listItem(list, index) {
        return Array.isArray(list) && index < list.length ? list[index] : undefined;
    }

    /** The entries write device ids as "0x..." strings, which keep all 64 bits. A number (as
        entries once wrote them) is taken while it is exact; one beyond 2^53 has lost digits and
        is no key. */
    function deviceText(device) {
        let text = null;
        if (typeof device === 'number' && Number.isSafeInteger(device) && device >= 0)
            text = device.toString(16);
        else if (typeof device === 'string' && /^0x[0-9A-Fa-f]{1,16}$/.test(device))
            text = device.slice(2);
        if (text === null)
            return null;
        text = text.toUpperCase();
        return text.length >= 12 ? text : ('000000000000' + text).slice(-12);
    }

    /** The keys of an entry's parameters, one per parameter, in the form the device's scripts take:
        the device as twelve hex digits, "/", then "MT/MOD/CH/AUX/PARAM" of the module lists, or
        the target text of a Kelbrandor entry. */
    function parameterKeys(entry) {
        const count = Math.max(0, Number(entry.numParam) || 0);
        const byTarget = coreKind === 'kelbrandor' || entry.kelbrandorControl === true;
        const keys = [];
        for (let i = 0; i < count; i++) {
            const device = deviceText(listItem(entry.device, i));
            if (device === null)
                continue;
            if (byTarget) {
                const target = listItem(entry.protocolTarget, i);
                if (typeof target === 'string' && target !== '')
                    keys.push(device + '/' + target);
                continue;
            }
            const parts = [entry.modType, entry.modNum, entry.channel, entry.aux, entry.param].map(
                function (list) { return listItem(list, i); });
            if (parts.every(function (part) { return Number.isInteger(part) && part >= 0; }))
                keys.push(device + '/' + parts.join('/'));
        }
        // A control for all devices also reaches its first parameter on every listed device.
        if (entry.toAllDevice === true && Array.isArray(entry.deviceList) && keys.length > 0) {
            const path = keys[0].slice(keys[0].indexOf('/'));
            entry.deviceList.forEach(function (listed) {
                const device = deviceText(listed);
                if (device !== null && keys.indexOf(device + path) < 0)
                    keys.push(device + path);
            });
        }
        return keys;
    }

    function precisionOf(entry) {
        const precision = Number(entry.precision);
        return Number.isInteger(precision) && precision > 0 && precision < 10 ? precision : 0;
    }

    function rangeOf(entry) {
        const low = Number.isFinite(Number(entry.uimin)) ? Number(entry.uimin) : Number(entry.min) || 0;
        const high = Number.isFinite(Number(entry.uimax)) ? Number(entry.uimax) : Number(entry.max) || 0;
        const step = Number(entry.uistep) > 0 ? Number(entry.uistep) : Number(entry.step) > 0 ? Number(entry.step) : 1;
        return { low: Math.min(low, high), high: Math.max(low, high), step: step };
    }

    /** A user's value on the widget's grid: inside its range, a whole number of steps above its
        lowest value. */
    function snapValue(entry, raw) {
        const range = rangeOf(entry);
        const value = Math.min(range.high, Math.max(range.low, Math.round(Number(raw) || 0)));
        const snapped = range.low + Math.round((value - range.low) / range.step) * range.step;
        return Math.min(range.high, Math.max(range.low, snapped));
    }

    /** The raw value as the widget shows it: the display value (raw scaled by the precision) and
        the text, from the value texts when the entry has them. */
    function displayOf(entry, raw) {
        // A target that holds a text shows it as it is.
        if (typeof raw === 'string')
            return { display: raw, text: raw };
        const precision = precisionOf(entry);
        const display = Number(raw) / Math.pow(10, precision);
        if (entry.mapStr === true && Array.isArray(entry.str)) {
            const range = rangeOf(entry);
            const first = entry.str.length === range.high - range.low + 1 ? range.low : Number(entry.min) || 0;
            const text = entry.str[Number(raw) - first];
            if (typeof text === 'string')
                return { display: display, text: text };
        }
        let text = display.toFixed(precision);
        if (entry.showunit === true && typeof entry.unit === 'string' && entry.unit !== '')
            text += ' ' + entry.unit;
        return { display: display, text: text };
    }

    /** The raw value a typed text stands for: one of the value texts, else a number in the
        display unit; null for anything else. */
    function typedValue(entry, text) {
        const typed = String(text).trim();
        if (entry.mapStr === true && Array.isArray(entry.str)) {
            const range = rangeOf(entry);
            const first = entry.str.length === range.high - range.low + 1 ? range.low : Number(entry.min) || 0;
            const index = entry.str.indexOf(typed);
            if (index >= 0)
                return first + index;
        }
        if (!/^[-+]?(\d+\.?\d*|\.\d+)/.test(typed))
            return null;
        const number = Number.parseFloat(typed);
        return Number.isFinite(number) ? Math.round(number * Math.pow(10, precisionOf(entry))) : null;
    }

    function showValue(widget, raw) {
        if (widget.cover !== null) {
            widget.cover.remove();
            widget.cover = null;
        }
        if (typeof widget.instance.ZshowValue === 'function') {
            const shown = displayOf(widget.entry, raw);
            widget.instance.ZshowValue(raw, shown.display, shown.text);
        }
    }

    function applyValues(values) {
        if (values === null || typeof values !== 'object')
            return;
        Object.keys(values).forEach(function (key) {
            const raw = values[key];
            if (!Number.isInteger(raw) && typeof raw !== 'string')
                return;
            rawValues.set(key, raw);
            (widgetsByKey.get(key) || []).forEach(function (widget) {
                // A widget with several parameters shows its first.
                if (widget.keys[0] === key)
                    showValue(widget, raw);
            });
        });
    }

    function request(url, options) {
        return global.fetch(url, Object.assign({ credentials: 'same-origin', cache: 'no-store' }, options || {}))
            .then(function (response) {
                if (!response.ok)
                    throw new Error(url + ': ' + response.status);
                return response.json();
            });
    }

    function schedulePoll() {
        if (pollTimer !== null)
            global.clearTimeout(pollTimer);
        pollTimer = global.setTimeout(poll, pollDelay);
    }

    function receive(answer) {
        if (answer && answer.ok === true) {
            if (Number.isInteger(answer.seq))
                sequence = answer.seq;
            applyValues(answer.values);
        }
    }

    function poll() {
        pollTimer = null;
        request('cgi/ZDSPUpdate.php?page=' + encodeURIComponent(global.G_pageIndex) + '&seq=' + sequence)
            .then(function (answer) {
                receive(answer);
                pollDelay = pollInterval;
            })
            .catch(function () {
                // The device is busy or gone: ask less often until it answers again.
                pollDelay = Math.min(longestPollInterval, pollDelay * 2);
            })
            .then(schedulePoll);
    }

    function startReading() {
        request('cgi/ZDSPReadPage.php?page=' + encodeURIComponent(global.G_pageIndex))
            .then(receive)
            .catch(function () { pollDelay = Math.min(longestPollInterval, pollDelay * 2); })
            .then(schedulePoll);
    }

    /** Writes the value for every key of the widget and shows it on every widget of the page that
        shows one of them; the device's answer comes with the next poll. */
    function writeValue(widget, value) {
        const values = {};
        widget.keys.forEach(function (key) {
            values[key] = value;
            const body = new URLSearchParams();
            body.set('page', String(global.G_pageIndex));
            body.set('key', key);
            body.set('value', String(value));
            // One key's writes go one after the other, so the device ends with the user's last
            // value: a release never overtakes its press, nor an early drag value the final one.
            const write = (lastWrites.get(key) || Promise.resolve())
                .then(function () { return request('cgi/ZDSPWrite.php', { method: 'POST', body: body }); })
                .catch(function () { pollDelay = Math.min(longestPollInterval, pollDelay * 2); });
            lastWrites.set(key, write);
            write.then(function () {
                if (lastWrites.get(key) === write)
                    lastWrites.delete(key);
            });
        });
        applyValues(values);
    }

    function writable(entry) {
        const widget = entry.__zWidget;
        return widget && entry.nonControl !== true && widget.keys.length > 0 ? widget : null;
    }

    /** Sends a user's value for every parameter of the entry, put on the entry's grid. */
    function sendValue(entry, raw) {
        const widget = writable(entry);
        if (widget !== null)
            writeValue(widget, snapValue(entry, raw));
    }

    /** Whether the entry's parameters take texts: targets do, module parameters only numbers. */
    function takesText(entry) {
        const widget = entry.__zWidget;
        return !!widget && widget.keys.length > 0 && (coreKind === 'kelbrandor' || entry.kelbrandorControl === true);
    }

    /** Sends a typed text as it is to every parameter of an entry that takes texts. */
    function sendText(entry, text) {
        const widget = writable(entry);
        if (widget !== null && takesText(entry))
            writeValue(widget, String(text));
    }

    /** A sender for a value the user is still changing (a drag): at most one value every
        `interval` ms while it goes on, so a device is not flooded; the last value of the change
        (final) is always sent, and a value held back is sent when its time comes. */
    function throttledSender(entry, interval) {
        let lastSend = 0;
        let pending = null;
        return function send(raw, final) {
            if (pending !== null) {
                global.clearTimeout(pending);
                pending = null;
            }
            const now = Date.now();
            if (final || now - lastSend >= interval) {
                lastSend = now;
                sendValue(entry, raw);
            } else {
                pending = global.setTimeout(function () { send(raw, true); }, interval - (now - lastSend));
            }
        };
    }

    /** The page's own "_Off" cover of a bound widget gives way to the core's, which goes with the
        first value; an unbound widget keeps it. */
    function yieldPageCover(entry) {
        const off = global.document.getElementById(entry.objName + '_Off');
        if (off !== null && parameterKeys(entry).length > 0)
            off.style.display = 'none';
    }

    function openPage(file) {
        const name = String(file || '');
        if (name !== '')
            global.location.href = 'cgi/ZLogin.php?PAGE=' + encodeURIComponent(name);
    }

    // -------------------------------------------------------------------------------------------
    // The page

    const core = {
        ZcssColour: cssColour,
        ZisTransparent: isTransparent,
        ZsnapValue: snapValue,
        ZrangeOf: rangeOf,
        ZprecisionOf: precisionOf,
        ZdisplayOf: displayOf,
        ZtypedValue: typedValue,
        ZsendValue: sendValue,
        ZsendText: sendText,
        ZtakesText: takesText,
        ZthrottledSender: throttledSender,
        ZopenPage: openPage,
        ZyieldPageCover: yieldPageCover,
        ZparameterKeys: parameterKeys,
        ZvalueOf: function (key) { return rawValues.get(key); },
        ZcoreKind: coreKind
    };

    /** The widget script of a type calls this when it loads; the constructor gets the entry, its
        placed block and the core, and may answer an object with ZshowValue (raw, display, text). */
    function ZregisterWidget(type, constructor) {
        if (typeof type === 'string' && type !== '' && typeof constructor === 'function')
            constructors[type] = constructor;
    }

    function ZobjectListInit() {
        const list = Array.isArray(global.G_objectList) ? global.G_objectList : [];
        let reading = false;
        for (let index = 0; index < list.length; index++) {
            const entry = list[index];
            if (entry === null || typeof entry !== 'object' || typeof entry.objName !== 'string')
                continue;
            const element = global.document.getElementById(entry.objName + '_Obj');
            if (element === null)
                continue;
            place(entry, element);

            // Types without a script (and the empty type) keep their placed block and nothing else.
            const constructor = constructors[entry.objType];
            if (typeof entry.objType !== 'string' || entry.objType === '' || constructor === undefined)
                continue;

            const widget = { entry: entry, element: element, keys: parameterKeys(entry), cover: null, instance: {} };
            entry.__zWidget = widget;
            if (entry.nonControl === true)
                element.classList.add('ZReadOnly');
            widget.instance = constructor(entry, element, core) || {};

            if (widget.keys.length > 0) {
                widget.cover = global.document.createElement('div');
                widget.cover.className = 'ZControlOff';
                element.appendChild(widget.cover);
                widget.keys.forEach(function (key) {
                    if (!widgetsByKey.has(key))
                        widgetsByKey.set(key, []);
                    widgetsByKey.get(key).push(widget);
                });
                reading = true;
            }
        }
        if (reading)
            startReading();
    }

    global.ZregisterWidget = ZregisterWidget;
    global.ZobjectListInit = ZobjectListInit;
    global.ZBaseCore = core;
})(window);
