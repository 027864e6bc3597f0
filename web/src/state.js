// The page's state in the URL's fragment, so that a link or a bookmark
// reopens a setup, and the named jobs kept in the browser's local storage,
// exported as the programs' batch CSV.
// SPDX-License-Identifier: MIT
import { edges, inputs, kinds, modes, units } from './fields.js';
import { initialState } from './calculate.js';

const choices = { mode: modes, kind: kinds, edge: edges, unit: units };

// "#mode=target&kind=female&edge=bottom&unit=in&bottom=2&pin=3%2F8": the
// choices, then each input that has a text.
export function fragmentOf(state) {
    const params = new URLSearchParams();
    for (const key of Object.keys(choices)) {
        params.set(key, state[key]);
    }
    for (const input of inputs) {
        const text = state.texts[input.name];
        if (text) {
            params.set(input.name, text);
        }
    }
    return `#${params}`;
}

// The state a fragment names; a choice it does not name, or names wrongly,
// keeps its initial value, and names it does not know are ignored.
export function stateOf(fragment) {
    const state = initialState();
    const params = new URLSearchParams(fragment.replace(/^#/, ''));
    for (const [key, options] of Object.entries(choices)) {
        const value = params.get(key);
        if (options.some((o) => o.value === value)) {
            state[key] = value;
        }
    }
    for (const input of inputs) {
        const text = params.get(input.name);
        if (text !== null) {
            state.texts[input.name] = text;
        }
    }
    return state;
}

const storageKey = 'dovetail.jobs';

// The saved jobs: [{ name, fragment }], in the order saved. Storage that
// cannot be read (private windows may refuse it) holds none.
export function loadJobs(storage) {
    try {
        const jobs = JSON.parse(storage.getItem(storageKey) ?? '[]');
        return Array.isArray(jobs) ? jobs.filter((j) => typeof j?.name === 'string') : [];
    } catch {
        return [];
    }
}

// Saves the jobs; a job saved under a name already there replaces it.
export function saveJob(storage, name, state) {
    const jobs = loadJobs(storage).filter((j) => j.name !== name);
    jobs.push({ name, fragment: fragmentOf(state) });
    storage.setItem(storageKey, JSON.stringify(jobs));
    return jobs;
}

export function removeJob(storage, name) {
    const jobs = loadJobs(storage).filter((j) => j.name !== name);
    storage.setItem(storageKey, JSON.stringify(jobs));
    return jobs;
}

// A field as RFC 4180 writes it: quoted when it holds a comma (a decimal
// comma), a quote or a line end.
const csvField = (text) => (/[",\r\n]/.test(text) ? `"${text.replace(/"/g, '""')}"` : text);

// The jobs of one mode as its program's batch reads them: a header of its
// columns (an input's is its name with "_" for "-") and a row for each job.
// An input left empty is written as the program's default, which
// `defaultText(state, name)` gives, or as an empty field, which the batch
// takes as not given, where it has none; an input no job gives has no
// column.
export function batchCsv(jobs, mode, defaultText) {
    const states = jobs.map((job) => stateOf(job.fragment)).filter((state) => state.mode === mode);
    const asked = inputs.filter((i) => i.modes.includes(mode) && !i.edge);
    const given = (input) => states.some((state) => state.texts[input.name]);
    const columns = [
        { name: 'kind', of: (state) => state.kind },
        ...(mode === 'target'
            ? [
                  { name: 'edge', of: (state) => state.edge },
                  { name: 'width', of: (state) => state.texts[state.edge] || defaultText(state, state.edge) },
              ]
            : []),
        ...asked
            .filter((input) => given(input) || defaultText({ ...initialState(), mode }, input.name) !== '')
            .map((input) => ({
                name: input.name.replace(/-/g, '_'),
                of: (state) => state.texts[input.name] || defaultText(state, input.name),
            })),
        { name: 'unit', of: (state) => state.unit },
    ];
    const rows = [columns.map((c) => c.name).join(',')];
    for (const state of states) {
        rows.push(columns.map((c) => csvField(c.of(state))).join(','));
    }
    return `${rows.join('\r\n')}\r\n`;
}
