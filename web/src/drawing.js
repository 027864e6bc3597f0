// The dovetail drawn to scale from the engine's numbers: the part, both pins
// where they lie, the points where they touch the flanks, and the
// dimensions M, T, B, H and the contact height. Nothing is worked out here
// but where to put the shapes.
// SPDX-License-Identifier: MIT

const svgNS = 'http://www.w3.org/2000/svg';
// The drawing's width in its own units; the height follows the part.
const drawnWidth = 400;

function element(name, attributes, text) {
    const node = document.createElementNS(svgNS, name);
    for (const [key, value] of Object.entries(attributes)) {
        node.setAttribute(key, String(value));
    }
    if (text !== undefined) {
        node.textContent = text;
    }
    return node;
}

// One arrowhead, turned to each end of a dimension line.
function arrowHead() {
    const defs = element('defs', {});
    const marker = element('marker', {
        id: 'arrow',
        viewBox: '0 0 10 10',
        refX: 10,
        refY: 5,
        markerWidth: 9,
        markerHeight: 9,
        markerUnits: 'userSpaceOnUse',
        orient: 'auto-start-reverse',
    });
    marker.append(element('path', { d: 'M0,1.5 L10,5 L0,8.5 Z', class: 'arrowhead' }));
    defs.append(marker);
    return defs;
}

const round = (value) => Math.round(value * 100) / 100;

// Draws the dovetail of `record` (the programs' json names) into `svg`;
// `shown` gives a number as the results show it. A record that cannot be
// drawn (none, or lengths that are not positive) leaves a note instead.
export function drawDovetail(svg, record, shown) {
    svg.replaceChildren(arrowHead());
    const male = record?.kind === 'male';
    const top = record && (record.top ?? (record.edge === 'top' ? record.width : record.other_width));
    const bottom =
        record && (record.bottom ?? (record.edge === 'bottom' ? record.width : record.other_width));
    const { pin, height, measurement, contact_height: contact } = record ?? {};
    const lengths = [top, bottom, pin, height, measurement];
    if (!record || !lengths.every((l) => Number.isFinite(l) && l > 0)) {
        svg.setAttribute('viewBox', `0 0 ${drawnWidth} 60`);
        svg.append(element('text', { x: drawnWidth / 2, y: 35, class: 'note' }, 'No drawing for these inputs'));
        return;
    }

    // Model units: x across from the middle, y up from the base (male) or
    // the floor (female). Screen room is kept for the dimension rows above
    // and below, and on the right for the contact height.
    const half = Math.max(top, bottom, measurement + (male ? 0 : 2 * pin)) / 2;
    const left = -half - Math.max(pin, 0.15 * half);
    const right = -left;
    const plate = Math.max(height * 0.35, pin * 0.5);
    const [leftRoom, rightRoom, topRoom] = [12, 92, 40];
    const scale = (drawnWidth - leftRoom - rightRoom) / (right - left);
    const highest = Math.max(height, contact ?? 0, pin);
    const x = (mx) => round(leftRoom + (mx - left) * scale);
    const y = (my) => round(topRoom + (highest - my) * scale);
    const partBottom = y(-plate);
    const depth = partBottom + 72;
    svg.setAttribute('viewBox', `0 0 ${drawnWidth} ${round(depth)}`);

    const outline = male
        ? [[left, -plate], [left, 0], [-bottom / 2, 0], [-top / 2, height], [top / 2, height],
           [bottom / 2, 0], [right, 0], [right, -plate]]
        : [[left, -plate], [right, -plate], [right, height], [top / 2, height], [bottom / 2, 0],
           [-bottom / 2, 0], [-top / 2, height], [left, height]];
    svg.append(
        element('path', {
            class: 'part',
            'data-shape': 'part',
            d: `M${outline.map(([px, py]) => `${x(px)},${y(py)}`).join(' L')} Z`,
        }),
    );

    // Each pin's far side (male) or near side (female) lies at M/2.
    const centre = male ? measurement / 2 - pin / 2 : measurement / 2 + pin / 2;
    for (const side of [-1, 1]) {
        svg.append(
            element('circle', {
                class: 'pin',
                'data-shape': 'pin',
                cx: x(side * centre),
                cy: y(pin / 2),
                r: round((pin / 2) * scale),
            }),
        );
        if (Number.isFinite(contact)) {
            // Along the flank from its foot at B/2 to its head at T/2.
            const along = bottom / 2 + ((top - bottom) / 2) * (contact / height);
            svg.append(
                element('circle', {
                    class: contact > height ? 'contact beyond' : 'contact',
                    'data-shape': 'contact',
                    cx: x(side * along),
                    cy: y(contact),
                    r: 3,
                }),
            );
        }
    }

    const dimension = (name, x1, y1, x2, y2, label, labelX, labelY) => {
        svg.append(
            element('line', {
                class: 'dim',
                'data-dimension': name,
                x1,
                y1,
                x2,
                y2,
                'marker-start': 'url(#arrow)',
                'marker-end': 'url(#arrow)',
            }),
            element('text', { class: 'label', x: labelX, y: labelY }, label),
        );
    };
    const extension = (px, fromY, toY) =>
        svg.append(element('line', { class: 'ext', x1: px, y1: fromY, x2: px, y2: toY }));

    const aboveY = topRoom - 14;
    extension(x(-top / 2), y(height), aboveY - 4);
    extension(x(top / 2), y(height), aboveY - 4);
    dimension('top', x(-top / 2), aboveY, x(top / 2), aboveY, `T ${shown(top)}`, x(0), aboveY - 6);

    const bottomY = partBottom + 14;
    extension(x(-bottom / 2), y(0), bottomY + 4);
    extension(x(bottom / 2), y(0), bottomY + 4);
    dimension('bottom', x(-bottom / 2), bottomY, x(bottom / 2), bottomY, `B ${shown(bottom)}`, x(0), bottomY + 16);
    const measurementY = partBottom + 52;
    extension(x(-measurement / 2), y(pin / 2), measurementY + 4);
    extension(x(measurement / 2), y(pin / 2), measurementY + 4);
    dimension(
        'measurement', x(-measurement / 2), measurementY, x(measurement / 2), measurementY,
        `M ${shown(measurement)}`, x(0), measurementY + 16,
    );

    dimension('height', x(0), y(0), x(0), y(height), `H ${shown(height)}`, x(0) + 6, y(height / 2) + 5);
    if (Number.isFinite(contact)) {
        const atX = x(right) + 12;
        const along = bottom / 2 + ((top - bottom) / 2) * (contact / height);
        svg.append(element('line', { class: 'ext', x1: x(along), y1: y(contact), x2: atX + 4, y2: y(contact) }));
        svg.append(element('line', { class: 'ext', x1: x(right), y1: y(0), x2: atX + 4, y2: y(0) }));
        dimension('contact_height', atX, y(0), atX, y(contact), `C ${shown(contact)}`, atX + 6, y(contact / 2) + 5);
    }
}
