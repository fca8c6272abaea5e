/* Rectangles, ellipses and lines of a web-panel page, drawn as inline SVG in their placed block:
   the outline in the border colour at the line thickness, filled forms in the component colour. */
'use strict';

(function (global) {
    const svgNamespace = 'http://www.w3.org/2000/svg';
    const arrowLength = 15;
    const arrowExtraHeight = 10;

    function svgElement(name, attributes) {
        const element = global.document.createElementNS(svgNamespace, name);
        Object.keys(attributes).forEach(function (key) { element.setAttribute(key, String(attributes[key])); });
        return element;
    }

    function thicknessOf(entry) {
        const thickness = Number(entry.lineThickness);
        return Number.isFinite(thickness) && thickness > 0 ? Math.min(thickness, 100) : 1;
    }

    /** An SVG as large as the block; the block itself keeps no fill, the shape draws it. */
    function canvas(entry, element) {
        element.style.backgroundColor = 'transparent';
        const width = Math.max(0, Number(entry.width) || 0);
        const height = Math.max(0, Number(entry.height) || 0);
        const svg = svgElement('svg', { width: width, height: height, viewBox: '0 0 ' + width + ' ' + height });
        svg.style.display = 'block';
        svg.style.overflow = 'visible';
        element.appendChild(svg);
        return { svg: svg, width: width, height: height };
    }

    function paint(core, entry, filled) {
        const stroke = core.ZcssColour(entry.borderColor);
        const fill = filled ? core.ZcssColour(entry.objColor) : null;
        return { stroke: stroke === null ? 'none' : stroke, fill: fill === null ? 'none' : fill };
    }

    function shape(kind, filled) {
        return function (entry, element, core) {
            const area = canvas(entry, element);
            const thickness = thicknessOf(entry);
            const colours = paint(core, entry, filled);
            // The outline stays inside the block, as the editor draws it.
            const inset = thickness / 2;
            const common = { stroke: colours.stroke, fill: colours.fill, 'stroke-width': thickness };
            if (kind === 'rect') {
                area.svg.appendChild(svgElement('rect', Object.assign({
                    x: inset, y: inset,
                    width: Math.max(0, area.width - thickness), height: Math.max(0, area.height - thickness)
                }, common)));
            } else {
                area.svg.appendChild(svgElement('ellipse', Object.assign({
                    cx: area.width / 2, cy: area.height / 2,
                    rx: Math.max(0, area.width / 2 - inset), ry: Math.max(0, area.height / 2 - inset)
                }, common)));
            }
            return {};
        };
    }

    /** The line's ends by type: 1-4 across the middle, 5-8 down the middle, 9-12 from the bottom
        left to the top right, 13-16 from the top left to the bottom right. */
    function lineEnds(type, width, height) {
        const group = Math.floor((type - 1) / 4);
        if (group === 1)
            return [{ x: width / 2, y: 0 }, { x: width / 2, y: height }];
        if (group === 2)
            return [{ x: 0, y: height }, { x: width, y: 0 }];
        if (group === 3)
            return [{ x: 0, y: 0 }, { x: width, y: height }];
        return [{ x: 0, y: height / 2 }, { x: width, y: height / 2 }];
    }

    /** A filled triangle whose tip is at `tip`, pointing away from `from`. */
    function arrowHead(tip, from, thickness, colour) {
        const dx = tip.x - from.x;
        const dy = tip.y - from.y;
        const length = Math.sqrt(dx * dx + dy * dy) || 1;
        const ux = dx / length;
        const uy = dy / length;
        const half = (thickness + arrowExtraHeight) / 2;
        const baseX = tip.x - ux * arrowLength;
        const baseY = tip.y - uy * arrowLength;
        const points = [
            [tip.x, tip.y], [baseX - uy * half, baseY + ux * half], [baseX + uy * half, baseY - ux * half]
        ].map(function (p) { return p[0].toFixed(2) + ',' + p[1].toFixed(2); }).join(' ');
        return svgElement('polygon', { points: points, fill: colour, stroke: 'none' });
    }

    function line(entry, element, core) {
        const area = canvas(entry, element);
        const thickness = thicknessOf(entry);
        const colour = paint(core, entry, false).stroke;
        const type = Number.isInteger(entry.lineType) && entry.lineType >= 1 && entry.lineType <= 16 ? entry.lineType : 1;
        const ends = lineEnds(type, area.width, area.height);
        area.svg.appendChild(svgElement('line', {
            x1: ends[0].x, y1: ends[0].y, x2: ends[1].x, y2: ends[1].y, stroke: colour, 'stroke-width': thickness
        }));
        const arrows = (type - 1) % 4;
        if (colour !== 'none' && (arrows === 1 || arrows === 3))
            area.svg.appendChild(arrowHead(ends[0], ends[1], thickness, colour));
        if (colour !== 'none' && (arrows === 2 || arrows === 3))
            area.svg.appendChild(arrowHead(ends[1], ends[0], thickness, colour));
        return {};
    }

    // A page without a core (core kind 2) shows its blocks unplaced; nothing to register with.
    if (typeof global.ZregisterWidget !== 'function')
        return;
    global.ZregisterWidget('Rectangle', shape('rect', false));
    global.ZregisterWidget('SolidRectangle', shape('rect', true));
    global.ZregisterWidget('Ellipse', shape('ellipse', false));
    global.ZregisterWidget('SolidEllipse', shape('ellipse', true));
    global.ZregisterWidget('Line', line);
})(window);
