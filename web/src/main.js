// The page: the form built from the field descriptors, a calculation and a
// redraw on every keystroke, the problems beside their fields, the state in
// the URL's fragment, the jobs and the service worker.
// SPDX-License-Identifier: MIT
import { edges, inputs, inputsOf, kinds, labelOf, modes, outputsOf, pinChecks, units } from './fields.js';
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
    return input.unit === 'angle' ? 'deg' : state.units;
}

// The inputs of the chosen mode, and only those: the other mode's fields
// are not in the form. Their texts stay in the state.
function buildFields() {
    const holder = $('fields');
    holder.replaceChildren();
    for (const input of inputsOf(state.mode, state.edge)) {
        const row = document.createElement('div');
        row.className = 'field';
        row.dataset.field = input.name;
        const label = document.createElement('label');
        label.htmlFor = `input-${input.name}`;
        label.textContent = labelOf(input, state);
        const box = document.createElement('div');
        box.className = 'entry';
        const field = document.createElement('input');
        Object.assign(field, {
            id: `input-${input.name}`,
            name: input.name,
            type: 'text',
            inputMode: 'decimal',
            maxLength: 40,
            spellcheck: false,
            value: state.texts[input.name] ?? '',
        });
        field.setAttribute('autocapitalize', 'off');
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
        holder.append(row);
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
    for (const name of ['mode', 'kind', 'edge', 'units']) {
        for (const radio of document.querySelectorAll(`input[name="${name}"]`)) {
            radio.checked = radio.value === state[name];
        }
    }
}

// A number as the results show it: four decimals, as the text report.
const shown = (value) => engine.fourDecimals(value);

// Each problem beside its field, a caution marked as one; the programs'
// full words are the problem's description for a screen reader and a
// pointer's hover.
function showProblems(problems) {
    for (const slot of document.querySelectorAll('.problem-slot')) {
        slot.replaceChildren();
        slot.removeAttribute('data-problem');
        slot.classList.remove('caution');
    }
    for (const field of document.querySelectorAll('#fields input')) {
        field.removeAttribute('aria-invalid');
    }
    for (const problem of problems) {
        const field = problem.field && document.querySelector(`#fields input[name="${problem.field}"]`);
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

// Each empty field shows the default the program took for it.
function showDefaults(record) {
    for (const input of inputsOf(state.mode, state.edge)) {
        const field = document.querySelector(`#fields input[name="${input.name}"]`);
        const value = record?.[input.json ?? input.name];
        if (field && typeof value === 'number') {
            field.placeholder = String(value);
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
    for (const value of document.querySelectorAll('[data-output]')) {
        const shownValue = record?.[value.dataset.output];
        value.textContent =
            typeof shownValue === 'number'
                ? shown(shownValue)
                : (pinChecks[shownValue] ?? '—');
        value.classList.toggle('caution', value.dataset.output === 'pin_check' && shownValue !== 'ok');
    }
    // Numbers of no real dovetail are shown as the programs report them,
    // struck through, and the problems say why.
    $('outputs').classList.toggle('no-dovetail', Boolean(record) && !real);
    showProblems(problems);
    showDefaults(record);
    drawDovetail($('drawing'), record, shown);
    $('report').textContent = report;
    const unit = units.find((u) => u.value === state.units).label;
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

// A length's text as the programs read it, through a program that asks for
// it; nothing when it cannot be read.
function readLength(input, text) {
    const mode = input.modes[0];
    const texts = { [input.name]: text };
    if (mode === 'target' && !input.edge) {
        texts.top = '1';
    }
    const { record } = calculate(engine, { ...state, mode, edge: input.edge ?? 'top', texts });
    return record?.[input.json ?? input.name];
}

// Lengths typed in one unit, rewritten in the other: the numbers the
// programs read, scaled; an empty field of the work shown takes its default
// first. Refused while an input cannot be read, so that no length is left
// in the old unit.
function changeUnits(next) {
    const from = units.find((u) => u.value === state.units);
    const to = units.find((u) => u.value === next);
    const shownNow = inputsOf(state.mode, state.edge);
    const converted = {};
    for (const input of inputs.filter((i) => i.unit === 'length')) {
        const text = state.texts[input.name] ?? '';
        let value;
        if (text !== '') {
            value = readLength(input, text);
        } else if (shownNow.includes(input)) {
            value = lastRecord?.[input.json ?? input.name];
        } else {
            continue;
        }
        if (typeof value !== 'number') {
            return false;
        }
        converted[input.name] = String(Number(((value * to.perInch) / from.perInch).toFixed(6)));
    }
    Object.assign(state.texts, converted);
    state.units = next;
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
// which hangs on the kind alone; the drawn width's is the width the widths
// mode reports.
function defaultText(job, name) {
    if (name === job.edge) {
        return startingWidth(job);
    }
    const texts = job.mode === 'target' ? { [job.edge]: '1' } : {};
    const { record } = calculate(engine, { ...job, texts });
    const input = inputsOf(job.mode, job.edge).find((i) => i.name === name);
    return record ? String(record[input.json ?? input.name]) : '';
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
    radioGroup($('units-choice'), 'units', units);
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
        if (name === 'units') {
            if (!changeUnits(value)) {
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
