// One calculation as the page asks for it: the command line of the chosen
// program built from the typed texts, run by the engine, and its record, its
// problems and its text report read back.
// SPDX-License-Identifier: MIT
import { inputsOf, modes, pinChecks } from './fields.js';
import { rounding } from './engine.js';

// The page's state: the work, the kind, the drawn edge, the unit and every
// input's text by its option's name (texts of the other mode are kept).
export const initialState = () => ({
    mode: 'widths',
    kind: 'male',
    edge: 'top',
    units: 'in',
    texts: {},
});

export const modeOf = (state) => modes.find((m) => m.value === state.mode);

// The program and its arguments: each input given is one --name=TEXT
// argument, so that its text reaches the option as typed, a leading minus
// sign or blanks included. An empty input is left out and takes the
// program's default.
export function commandLine(state, form = 'json') {
    const args = [`--${state.kind}`];
    for (const input of inputsOf(state.mode, state.edge)) {
        const text = state.texts[input.name] ?? '';
        if (text !== '') {
            args.push(`--${input.name}=${text}`);
        }
    }
    args.push(`--output=${form}`);
    return { program: modeOf(state).program, args };
}

// "dovetail: --pin: not a number: 'x'" names the option; a message about the
// angle belongs to the angle; any other stands for the whole.
function problemsOf(stderr, program) {
    const problems = [];
    for (const line of stderr.split('\n')) {
        if (line === '' || line.startsWith('Try ')) {
            continue;
        }
        const message = line.startsWith(`${program}: `) ? line.slice(program.length + 2) : line;
        const option = /^--([a-z0-9-]+): (.*?)(: '.*')?$/.exec(message);
        if (option) {
            problems.push({ field: option[1], text: option[2] });
        } else if (message.startsWith('a dovetail angle of ')) {
            problems.push({ field: 'angle', text: message });
        } else {
            problems.push({ field: null, text: message });
        }
    }
    return problems;
}

function runOnce(engine, program, args) {
    const { status, stdout, stderr } = engine.run(program, args);
    const record = status === 0 ? JSON.parse(stdout) : null;
    return { program, args, status, record, problems: problemsOf(stderr, program) };
}

// Works out the state's dovetail. Returns the record (null when the program
// refused), the problems beside their fields (field null for the whole) and
// the runs made, for the report and the tests.
export function calculate(engine, state) {
    const { program, args } = commandLine(state);
    const main = runOnce(engine, program, args);
    const runs = [main];
    let record = main.record;
    if (record && state.mode === 'widths') {
        // The pin check for the widths just worked out: dovetail-target,
        // given the same texts and the top width at full precision (a
        // number's shortest text reads back as the same double).
        const checked = commandLine({
            ...state,
            mode: 'target',
            edge: 'top',
            texts: { ...state.texts, top: String(record.top) },
        });
        const check = runOnce(engine, checked.program, checked.args);
        runs.push(check);
        record = check.record
            ? {
                  ...record,
                  contact_height: check.record.contact_height,
                  pin_check: check.record.pin_check,
                  pin_limit: check.record.pin_limit,
              }
            : record;
    }
    const problems = runs.flatMap((run) => run.problems);
    const check = record && pinChecks[record.pin_check];
    if (check?.problem) {
        const limit = engine.fourDecimals(record.pin_limit, rounding[check.rounding]);
        problems.push({ field: 'pin', text: `${check.problem} ${limit}`, caution: true });
    }
    const report = record ? engine.run(program, commandLine(state, 'text').args).stdout : '';
    return { record, problems, report, runs };
}
