// What the page asks and shows, one row for each: every input is one of the
// programs' long options, every result one of their json names. A new option
// of the programs is one more row here.
// SPDX-License-Identifier: MIT

// The two kinds of work, each the command line of one program.
export const modes = [
    { value: 'widths', label: 'Widths from a measurement', program: 'dovetail' },
    { value: 'target', label: 'Measurement from a drawn width', program: 'dovetail-target' },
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

// --unit: the unit of every length. The page rewrites the typed lengths in
// the new unit when it changes, so that none is left in the old one.
export const units = [
    { value: 'in', label: 'inch', perInch: 1 },
    { value: 'mm', label: 'mm', perInch: 25.4 },
];

const both = ['widths', 'target'];

// The groups the form shows below the main inputs, each folded away until
// one of its fields holds a text.
export const groups = [
    { name: 'two-pins', label: 'Angle from two pins' },
    { name: 'pins', label: 'Pin suggested' },
    { name: 'tolerances', label: 'Tolerances' },
];

// name: the long option, and the json name the programs echo it under
// (json: when that differs); label: by kind when it differs; unit: 'angle',
// 'length' or 'word' (choices: its words, '' for the program's default);
// modes: where it is asked; group: where it stands, if not with the main
// inputs; subjects: how the programs' messages about it begin, so that each
// stands beside its field.
export const inputs = [
    {
        name: 'angle',
        label: 'Dovetail angle',
        unit: 'angle',
        modes: both,
        subjects: ['the dovetail angle ', 'a dovetail angle '],
    },
    { name: 'pin', label: 'Pin diameter', unit: 'length', modes: both, subjects: ['the pin '] },
    {
        name: 'height',
        label: { male: 'Height of dovetail', female: 'Depth of dovetail' },
        unit: 'length',
        modes: both,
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
    {
        name: 'pin2',
        label: 'Second pin diameter',
        unit: 'length',
        modes: ['widths'],
        group: 'two-pins',
        subjects: ['the two pins '],
    },
    {
        name: 'measurement2',
        label: { male: 'Measurement across second pins', female: 'Measurement between second pins' },
        unit: 'length',
        modes: ['widths'],
        group: 'two-pins',
        subjects: [],
    },
    {
        name: 'pin-series',
        label: 'Pin suggested from',
        unit: 'word',
        choices: ['', 'gauge', 'fractional', 'none'],
        modes: both,
        group: 'pins',
        subjects: [],
    },
    {
        name: 'width-plus',
        label: 'Width may lie above the drawn width by',
        unit: 'length',
        modes: ['target'],
        group: 'tolerances',
        subjects: [],
    },
    {
        name: 'width-minus',
        label: 'Width may lie below it by',
        unit: 'length',
        modes: ['target'],
        group: 'tolerances',
        subjects: [],
    },
    {
        name: 'pin-class',
        label: 'Gauge pin class',
        unit: 'word',
        choices: ['', 'XX', 'X', 'Y', 'Z', 'ZZ'],
        modes: both,
        group: 'tolerances',
        subjects: [],
    },
    { name: 'pin-tolerance', label: 'Pin tolerance', unit: 'length', modes: both, group: 'tolerances', subjects: [] },
    {
        name: 'measurement-tolerance',
        label: "Micrometer's tolerance",
        unit: 'length',
        modes: both,
        group: 'tolerances',
        subjects: [],
    },
    {
        name: 'height-tolerance',
        label: { male: 'Height tolerance', female: 'Depth tolerance' },
        unit: 'length',
        modes: both,
        group: 'tolerances',
        subjects: [],
    },
    { name: 'angle-tolerance', label: 'Angle tolerance', unit: 'angle', modes: both, group: 'tolerances', subjects: [] },
];

// name: the json name; unit: 'length', 'angle', 'factor' or 'word'; label:
// by kind or by the drawn edge when it differs; optional: shown only when
// the record has it (true) or has the result named; limit: a pin limit, named as the text report names it
// (the smallest pin rounded up, the largest down). In the widths mode the
// contact height comes from dovetail-target, given the top width that
// dovetail reports.
export const outputs = [
    { name: 'angle', label: 'Dovetail angle from the two pins', unit: 'angle', modes: ['widths'], optional: 'pin2' },
    { name: 'top', label: 'Width across top', unit: 'length', modes: ['widths'] },
    { name: 'top_uncertainty', label: '± across top', unit: 'length', modes: ['widths'], optional: true },
    { name: 'bottom', label: 'Width across bottom', unit: 'length', modes: ['widths'] },
    { name: 'bottom_uncertainty', label: '± across bottom', unit: 'length', modes: ['widths'], optional: true },
    { name: 'angle_uncertainty', label: '± of the angle', unit: 'angle', modes: ['widths'], optional: true },
    {
        name: 'measurement',
        label: {
            male: 'Measurement across pins to aim for',
            female: 'Measurement between pins to aim for',
        },
        unit: 'length',
        modes: ['target'],
    },
    { name: 'measurement_uncertainty', label: '± of the measurement', unit: 'length', modes: ['target'], optional: true },
    { name: 'measurement_min', label: 'Smallest reading that proves the width', unit: 'length', modes: ['target'], optional: true },
    { name: 'measurement_max', label: 'Largest reading that proves the width', unit: 'length', modes: ['target'], optional: true },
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
        modes: both,
    },
    { name: 'pin_check', label: 'Pin check', unit: 'word', modes: both },
    { name: 'pin_min', label: 'Smallest pin that suits', unit: 'length', modes: both, limit: 'smallest' },
    { name: 'pin_max', label: 'Largest pin that suits', unit: 'length', modes: both, limit: 'largest' },
    { name: 'pin_ideal', label: 'Ideal pin, touching at mid-height', unit: 'length', modes: both },
    { name: 'pin_suggested', label: 'Suggested pin', unit: 'length', modes: both, optional: true },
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
