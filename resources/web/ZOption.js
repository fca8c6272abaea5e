/* Option boxes and radio lists of a web-panel page: a select of the parameter's values. The
   choices are the value texts of the entry (its definition's, or the option texts a Lua driver's
   control lists), or, for a control whose driver names its options at run time and for one
   without texts, every value of the range on the step grid. Choosing sends the value. */
'use strict';

(function (global) {
    if (typeof global.ZregisterWidget !== 'function')
        return;

    // A range of more values than this is no list to choose from; its first values are offered.
    const mostChoices = 1000;

    function choicesOf(entry, core) {
        const range = core.ZrangeOf(entry);
        const choices = [];
        if (entry.dynamicOptions !== true && entry.mapStr === true && Array.isArray(entry.str)) {
            const first = entry.str.length === range.high - range.low + 1 ? range.low : Number(entry.min) || 0;
            entry.str.forEach(function (text, index) {
                choices.push({ value: first + index, text: String(text) });
            });
            return choices;
        }
        for (let value = range.low; value <= range.high && choices.length < mostChoices; value += range.step)
            choices.push({ value: value, text: core.ZdisplayOf(entry, value).text });
        return choices;
    }

    function option(entry, element, core) {
        const select = global.document.getElementById(entry.objName + '_Select');
        const off = global.document.getElementById(entry.objName + '_Off');
        if (off !== null && core.ZparameterKeys(entry).length > 0)
            off.style.display = 'none';
        if (select === null)
            return {};

        select.disabled = entry.nonControl === true;
        choicesOf(entry, core).forEach(function (choice) {
            const item = global.document.createElement('option');
            item.value = String(choice.value);
            item.textContent = choice.text;
            select.appendChild(item);
        });
        // Nothing is chosen until the device tells the value.
        select.selectedIndex = -1;

        select.addEventListener('change', function () {
            if (entry.nonControl !== true && select.value !== '')
                core.ZsendValue(entry, Number(select.value));
        });
        return {
            ZshowValue: function (raw, display, text) {
                const value = String(raw);
                let known = false;
                for (let i = 0; i < select.options.length; i++)
                    known = known || select.options[i].value === value;
                if (!known) {
                    // A value the list does not hold (a device outside its texts) is still shown.
                    const item = global.document.createElement('option');
                    item.value = value;
                    item.textContent = text;
                    select.appendChild(item);
                }
                select.value = value;
            }
        };
    }

    global.ZregisterWidget('OptionDial', option);
})(window);
