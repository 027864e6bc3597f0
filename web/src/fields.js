// What the page asks and shows, one row for each: every input is one of the
// programs' long options, every result one of their json names. A new option
// of the programs is one more row here.
// SPDX-License-Identifier: MIT

// The two kinds of work, each the command line of one program.
// columns: the program's batch columns, as the jobs' export writes them.
export const modes = [
    {
        value: 'widths',
        label: 'Widths from a measurement',
        program: 'dovetail',
        columns: ['kind', 'angle', 'pin', 'height', 'measurement'],
    },
    {
        value: 'target',
        label: 'Measurement from a drawn width',
        program: 'dovetail-target',
        columns: ['kind', 'edge', 'width', 'angle', 'pin', 'height'],
    },
];

export const kinds = [
    { value: 'male', label: 'Male' },
    { value: 'female', label: 'Female (a slot)' },
];

// Which width the drawing gives: the option --top or --bottom takes it.
export const edges = [
    { value: 'top', label: 'Across the top' },
    { value: 'bottom', label: 'Across the bottom' },
];

// The lengths share one unit; the page converts the typed lengths when it
// changes, and the programs never see it.
export const units = [
    { value: 'in', label: 'inch', perInch: 1 },
    { value: 'mm', label: 'mm', perInch: 25.4 },
];

// name: the long option, and the json name the programs echo it under
// (json: when that differs); label: by kind when it differs; unit: 'angle'
// or 'length'; modes: where it is asked; subjects: how the programs' messages
// about it begin, so that each stands beside its field.
export const inputs = [
    {
        name: 'angle',
        label: 'Dovetail angle',
        unit: 'angle',
        modes: ['widths', 'target'],
        subjects: ['the dovetail angle ', 'a dovetail angle '],
    },
    {
        name: 'pin',
        label: 'Pin diameter',
        unit: 'length',
        modes: ['widths', 'target'],
        subjects: ['the pin '],
    },
    {
        name: 'height',
        label: { male: 'Height of dovetail', female: 'Depth of dovetail' },
        unit: 'length',
        modes: ['widths', 'target'],
        subjects: ['the height ', 'the depth '],
    },
    {
        name: 'measurement',
        label: { male: 'Measurement across pins', female: 'Measurement between pins' },
        unit: 'length',
        modes: ['widths'],
        subjects: ['the measurement is '],
    },
    {
        name: 'top',
        json: 'width',
        label: 'Width across top of dovetail',
        unit: 'length',
        modes: ['target'],
        edge: 'top',
        subjects: ['the drawn width ', 'give --top or --bottom'],
    },
    {
        name: 'bottom',
        json: 'width',
        label: 'Width across bottom of dovetail',
        unit: 'length',
        modes: ['target'],
        edge: 'bottom',
        subjects: ['the drawn width ', 'give --top or --bottom'],
    },
];

// name: the json name; unit: 'length', 'factor' or 'word'; label: by kind
// or by the drawn edge when it differs. In the widths mode the contact
// height comes from dovetail-target, given the top width that dovetail
// reports.
export const outputs = [
    { name: 'top', label: 'Width across top', unit: 'length', modes: ['widths'] },
    { name: 'bottom', label: 'Width across bottom', unit: 'length', modes: ['widths'] },
    {
        name: 'measurement',
        label: {
            male: 'Measurement across pins to aim for',
            female: 'Measurement between pins to aim for',
        },
        unit: 'length',
        modes: ['target'],
    },
    {
        name: 'other_width',
        label: { top: 'Width across bottom', bottom: 'Width across top' },
        unit: 'length',
        modes: ['target'],
    },
    { name: 'pin_factor', label: 'Pin factor', unit: 'factor', modes: ['target'] },
    {
        name: 'contact_height',
        label: 'Height at which each pin touches its flank',
        unit: 'length',
        modes: ['widths', 'target'],
    },
    { name: 'pin_check', label: 'Pin check', unit: 'word', modes: ['widths', 'target'] },
];

// The pin check's words as the results show them.
export const pinChecks = { ok: 'suits', 'too-large': 'too large', 'too-small': 'too small' };

// The programs' messages about the pin, in words a machinist reads at a
// glance; the limit is the number the message names, the programs' digits.
export const pinMessages = [
    { names: /^the pin is too large.* is ([0-9.]+)$/, shown: 'pin too large: at most' },
    { names: /^caution: the pin lies under the overhang.* is ([0-9.]+)$/, shown: 'pin under the overhang: at least' },
];

// A descriptor's label for a kind or a drawn edge.
export function labelOf(descriptor, { kind, edge }) {
    const { label } = descriptor;
    return typeof label === 'string' ? label : (label[kind] ?? label[edge]);
}

// The inputs asked in a mode; the drawn width by the edge chosen.
export function inputsOf(mode, edge) {
    return inputs.filter((i) => i.modes.includes(mode) && (!i.edge || i.edge === edge));
}

export function outputsOf(mode) {
    return outputs.filter((o) => o.modes.includes(mode));
}
