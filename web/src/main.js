// The page: the form built from the field descriptors, a calculation and a
// redraw on every keystroke, the problems beside their fields, the state in
// the URL's fragment, the jobs and the service worker.
// SPDX-License-Identifier: MIT
import {
    edges,
    groups,
    inputs,
    inputsOf,
    kinds,
    labelOf,
    modes,
    outputsOf,
    pinChecks,
    units,
} from './fields.js';
import { loadEngine } from './engine.js';
import { calculate, modeOf } from './calculate.js';
import { drawDovetail } from './drawing.js';
import { batchCsv, fragmentOf, loadJobs, removeJob, saveJob, stateOf } from './state.js';

const $ = (id) => document.getElementById(id);
const storage = (() => {
    try {
        return window.localStorage;
    } catch {
        return null;
    }
})();

let engine = null;
let state = stateOf(location.hash);
let lastRecord = null;

function radioGroup(fieldset, name, options) {
    for (const option of options) {
        const label = document.createElement('label');
        const radio = document.createElement('input');
        Object.assign(radio, { type: 'radio', name, value: option.value });
        label.append(radio, ` ${option.label}`);
        fieldset.append(label);
    }
}

function unitText(input) {
    return { angle: 'deg', length: state.unit, word: '' }[input.unit];
}

// One input's row: its label, a text field (a list for a word input) with
// its unit, and the place for its problems.
function fieldRow(input) {
    const row = document.createElement('div');
    row.className = 'field';
    row.dataset.field = input.name;
    const label = document.createElement('label');
    label.htmlFor = `input-${input.name}`;
    label.textContent = labelOf(input, state);
    const box = document.createElement('div');
    box.className = 'entry';
    let field;
    if (input.choices) {
        field = document.createElement('select');
        for (const choice of input.choices) {
            field.append(new Option(choice || 'the program\'s default', choice));
        }
    } else {
        field = document.createElement('input');
        Object.assign(field, { type: 'text', inputMode: 'decimal', maxLength: 40, spellcheck: false });
        field.setAttribute('autocapitalize', 'off');
    }
    Object.assign(field, { id: `input-${input.name}`, name: input.name });
    field.value = state.texts[input.name] ?? '';
    field.setAttribute('aria-describedby', `unit-${input.name} problem-${input.name}`);
    const unit = document.createElement('span');
    unit.className = 'unit';
    unit.id = `unit-${input.name}`;
    unit.textContent = unitText(input);
    box.append(field, unit);
    const problem = document.createElement('p');
    problem.className = 'problem-slot';
    problem.id = `problem-${input.name}`;
    row.append(label, box, problem);
    return row;
}

// The inputs of the chosen mode, and only those: the other mode's fields
// are not in the form. Their texts stay in the state. A group is folded
// away until one of its fields holds a text.
function buildFields() {
    const holder = $('fields');
    holder.replaceChildren();
    const asked = inputsOf(state.mode, state.edge);
    for (const input of asked.filter((i) => !i.group)) {
        holder.append(fieldRow(input));
    }
    for (const group of groups) {
        const members = asked.filter((i) => i.group === group.name);
        if (members.length === 0) {
            continue;
        }
        const details = document.createElement('details');
        details.className = 'group';
        details.dataset.group = group.name;
        details.open = members.some((i) => state.texts[i.name]);
        const summary = document.createElement('summary');
        summary.textContent = group.label;
        details.append(summary, ...members.map(fieldRow));
        holder.append(details);
    }
    $('edge-choice').hidden = state.mode !== 'target';
}

function buildOutputs() {
    const list = $('outputs');
    list.replaceChildren();
    for (const output of outputsOf(state.mode)) {
        const term = document.createElement('dt');
        term.textContent = labelOf(output, state);
        const value = document.createElement('dd');
        value.dataset.output = output.name;
        list.append(term, value);
    }
}

function syncChoices() {
    for (const name of ['mode', 'kind', 'edge', 'unit']) {
        for (const radio of document.querySelectorAll(`input[name="${name}"]`)) {
            radio.checked = radio.value === state[name];
        }
    }
}

// A number as the results show it: four decimals, as the text report.
const shown = (value) => engine.fourDecimals(value);

// Whether a record has a result to show: an optional one (the
// uncertainties without tolerances) only when it has it, or what it hangs
// on (the angle, a result only with a second pin).
function hasResult(output, record) {
    const needs = output.optional === true ? output.name : output.optional;
    return !needs || (record?.[needs] ?? null) !== null;
}

// Whether an input is a result of this record: the angle from two pins.
function isResult(name, record, mode) {
    const output = outputsOf(mode).find((o) => o.name === name);
    return Boolean(record && output && hasResult(output, record));
}

// A result as the text reports show it: a pin limit named on the side that
// suits, a number to four decimals, the pin check in words.
function shownResult(output, record, result) {
    if (typeof result === 'number') {
        return output.limit ? engine.pinLimit(record, result, output.limit === 'largest') : shown(result);
    }
    return pinChecks[result] ?? '—';
}

// Each problem beside its field, a caution marked as one; the programs'
// full words are the problem's description for a screen reader and a
// pointer's hover.
function showProblems(problems) {
    for (const slot of document.querySelectorAll('.problem-slot')) {
        slot.replaceChildren();
        slot.removeAttribute('data-problem');
        slot.classList.remove('caution');
    }
    for (const field of document.querySelectorAll('#fields [name]')) {
        field.removeAttribute('aria-invalid');
    }
    for (const problem of problems) {
        const field = problem.field && document.querySelector(`#fields [name="${problem.field}"]`);
        const slot = field ? $(`problem-${problem.field}`) : $('form-problem');
        const line = document.createElement('span');
        line.dataset.problem = field ? problem.field : 'form';
        line.textContent = problem.text;
        line.title = problem.full ?? problem.text;
        line.classList.toggle('caution', Boolean(problem.caution));
        slot.append(line);
        if (field && !problem.caution) {
            field.setAttribute('aria-invalid', 'true');
        }
    }
}

// Each empty field shows the default the program took for it; an input the
// record gives as a result (the angle from two pins) shows none. Without a
// record the defaults shown stay.
function showDefaults(record) {
    if (!record) {
        return;
    }
    for (const input of inputsOf(state.mode, state.edge)) {
        const field = document.querySelector(`#fields input[name="${input.name}"]`);
        const value = record?.[input.json ?? input.name];
        if (field) {
            const shownValue = typeof value === 'number' && !isResult(input.name, record, state.mode);
            field.placeholder = shownValue ? String(value) : '';
        }
    }
}

// The drawn width a target starts from: the width the widths mode reports
// for the same texts, to four decimals, or the program's own default.
function startingWidth(from) {
    const { record } = calculate(engine, { ...from, mode: 'widths' });
    return record ? shown(record[from.edge]) : '';
}

function recalculate() {
    const { record, real, problems, report } = calculate(engine, state);
    lastRecord = record;
    for (const output of outputsOf(state.mode)) {
        const value = document.querySelector(`[data-output="${output.name}"]`);
        const result = record?.[output.name];
        value.textContent = shownResult(output, record, result);
        value.classList.toggle('caution', output.name === 'pin_check' && Boolean(result) && result !== 'ok');
        const hidden = !hasResult(output, record);
        value.hidden = hidden;
        value.previousElementSibling.hidden = hidden;
    }
    // Numbers of no real dovetail are shown as the programs report them,
    // struck through, and the problems say why.
    $('outputs').classList.toggle('no-dovetail', Boolean(record) && !real);
    showProblems(problems);
    showDefaults(record);
    drawDovetail($('drawing'), record, shown);
    $('report').textContent = report;
    const unit = units.find((u) => u.value === state.unit).label;
    $('sheet-title').textContent = `${modeOf(state).label}: ${state.kind}, lengths in ${unit}`;
    const fragment = fragmentOf(state);
    if (location.hash !== fragment) {
        history.replaceState(null, '', fragment);
    }
}

// Shows the state afresh, as on a change of the work, the kind or the edge.
// A target without a drawn width starts from the width the widths mode
// gives; a width emptied while typing stays empty, and the program says
// what it lacks.
function rebuild() {
    if (state.mode === 'target' && !state.texts[state.edge]) {
        state.texts[state.edge] = startingWidth(state);
    }
    syncChoices();
    buildFields();
    buildOutputs();
    recalculate();
}

// Lengths typed in one unit, said in the other. Each length's text gets
// the old unit's name ("0.375in"), so that the programs convert it; where
// their record echoes that length, its number in the new unit replaces the
// text. Refused while the inputs cannot be read, so that nothing is changed
// unseen.
function changeUnit(next) {
    if (!calculate(engine, state).record) {
        return false;
    }
    const named = {};
    for (const input of inputs.filter((i) => i.unit === 'length')) {
        const text = state.texts[input.name];
        if (text && !/[a-z"]\s*$/i.test(text)) {
            named[input.name] = `${text}${state.unit}`;
        }
    }
    state = { ...state, unit: next, texts: { ...state.texts, ...named } };
    for (const mode of modes) {
        for (const edge of edges) {
            const probe = { ...state, mode: mode.value, edge: edge.value };
            const { record } = calculate(engine, probe);
            for (const input of inputsOf(probe.mode, probe.edge)) {
                const value = record?.[input.json ?? input.name];
                if (input.name in named && typeof value === 'number') {
                    state.texts[input.name] = String(Number(value.toFixed(6)));
                }
            }
        }
    }
    return true;
}

function showJobs() {
    const list = $('job-list');
    list.replaceChildren();
    for (const job of storage ? loadJobs(storage) : []) {
        const item = document.createElement('li');
        const open = document.createElement('a');
        open.href = job.fragment;
        open.textContent = job.name;
        const remove = document.createElement('button');
        remove.type = 'button';
        remove.textContent = 'Delete';
        remove.setAttribute('aria-label', `Delete job ${job.name}`);
        remove.addEventListener('click', () => {
            removeJob(storage, job.name);
            showJobs();
        });
        item.append(open, ' ', remove);
        list.append(item);
    }
}

// An input left empty in a job: the text of the default its program takes,
// which hangs on the kind and the unit alone, or '' where it has none or the
// job works it out (the angle from two pins); the drawn width's is the width
// the widths mode reports.
function defaultText(job, name) {
    if (name === job.edge) {
        return startingWidth(job);
    }
    if (isResult(name, calculate(engine, job).record, job.mode)) {
        return '';
    }
    const texts = job.mode === 'target' ? { [job.edge]: '1' } : {};
    const { record } = calculate(engine, { ...job, texts });
    const input = inputs.find((i) => i.name === name);
    const value = record?.[input.json ?? input.name];
    return typeof value === 'number' ? String(value) : '';
}

function exportJobs() {
    const mode = modeOf(state);
    const csv = batchCsv(storage ? loadJobs(storage) : [], mode.value, defaultText);
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([csv], { type: 'text/csv' }));
    link.download = `${mode.program}-jobs.csv`;
    document.body.append(link);
    link.click();
    link.remove();
    URL.revokeObjectURL(link.href);
}

function wire() {
    radioGroup($('mode-choice'), 'mode', modes);
    radioGroup($('kind-choice'), 'kind', kinds);
    radioGroup($('edge-choice'), 'edge', edges);
    radioGroup($('unit-choice'), 'unit', units);
    $('work').addEventListener('input', (event) => {
        const { name, value, type } = event.target;
        if (type === 'radio') {
            return;
        }
        state.texts[name] = value;
        recalculate();
    });
    $('work').addEventListener('change', (event) => {
        const { name, value, type } = event.target;
        if (type !== 'radio') {
            return;
        }
        if (name === 'unit') {
            if (!changeUnit(value)) {
                syncChoices();
                showProblems([{ field: null, text: 'correct the marked input before changing the unit' }]);
                return;
            }
        } else {
            state[name] = value;
        }
        rebuild();
    });
    $('work').addEventListener('submit', (event) => event.preventDefault());
    window.addEventListener('hashchange', () => {
        if (location.hash !== fragmentOf(state)) {
            state = stateOf(location.hash);
            rebuild();
        }
    });
    $('save-job').addEventListener('click', () => {
        const name = $('job-name').value.trim();
        if (name && storage) {
            saveJob(storage, name, state);
            showJobs();
        }
    });
    $('export-jobs').addEventListener('click', exportJobs);
    $('print').addEventListener('click', () => window.print());
}

// The engine's bytes are in the page, gzip-compressed and as base64, so
// that it opens from disk. Browsers without Uint8Array.fromBase64 decode it
// through atob.
async function engineBytes() {
    const text = $('engine').textContent.trim();
    const packed = Uint8Array.fromBase64
        ? Uint8Array.fromBase64(text)
        : Uint8Array.from(atob(text), (c) => c.charCodeAt(0));
    const unpacked = new Blob([packed]).stream().pipeThrough(new DecompressionStream('gzip'));
    return new Response(unpacked).arrayBuffer();
}

async function start() {
    wire();
    engine = await loadEngine(await engineBytes());
    rebuild();
    // The benchmark reads how long the page took to show its first result.
    performance.mark('first-result');
    showJobs();
    document.documentElement.dataset.ready = 'true';
    // Served over HTTP(S), a service worker keeps the page for offline use;
    // a page opened from disk has it already.
    if ('serviceWorker' in navigator && location.protocol.startsWith('http')) {
        navigator.serviceWorker.register('sw.js').catch(() => {});
    }
}

// For the tests and users' own scripts: the last record shown.
window.dovetailPage = { get record() { return lastRecord; } };

start();
