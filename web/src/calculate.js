// One calculation as the page asks for it: the command line of the chosen
// program built from the typed texts, run by the engine, and its record, its
// problems and its text report read back.
// SPDX-License-Identifier: MIT
import { inputsOf, modes, pinMessages } from './fields.js';

// The page's state: the work, the kind, the drawn edge, the unit and every
// input's text or choice by its option's name (those of the other mode are
// kept).
export const initialState = () => ({
    mode: 'widths',
    kind: 'male',
    edge: 'top',
    unit: 'in',
    texts: {},
});

export const modeOf = (state) => modes.find((m) => m.value === state.mode);

// The program and its arguments: each input given is one --name=TEXT
// argument, so that its text reaches the option as typed, a leading minus
// sign or blanks included. An empty input is left out and takes the
// program's default.
export function commandLine(state, form = 'json') {
    const args = [`--${state.kind}`, `--unit=${state.unit}`];
    for (const input of inputsOf(state.mode, state.edge)) {
        const text = state.texts[input.name] ?? '';
        if (text !== '') {
            args.push(`--${input.name}=${text}`);
        }
    }
    args.push(`--output=${form}`);
    return { program: modeOf(state).program, args };
}

// The field a message is about: "--pin: not a number: 'x'" and "--pin2 and
// --measurement2 go together" name their option, others begin with their
// subject ("the pin diameter is -1: ..."). A message about no input (a
// result) stands for the whole form.
function fieldOf(message, state) {
    const option = /^--([a-z0-9-]+)[: ]/.exec(message);
    if (option) {
        return option[1];
    }
    const subject = message.replace(/^caution: /, '');
    const asked = inputsOf(state.mode, state.edge);
    return asked.find((i) => i.subjects.some((s) => subject.startsWith(s)))?.name ?? null;
}

// Each line of stderr as a problem beside its field. The pin's problem and
// caution are put shortly, with the programs' limit; every other message is
// shown in the programs' words, without the quoted text of an option.
function problemsOf(stderr, state) {
    const { program } = modeOf(state);
    const problems = [];
    for (const line of stderr.split('\n')) {
        if (line === '' || line.startsWith('Try ')) {
            continue;
        }
        const message = line.startsWith(`${program}: `) ? line.slice(program.length + 2) : line;
        const caution = message.startsWith('caution: ');
        const pin = pinMessages.map((p) => [p, p.names.exec(message)]).find(([, m]) => m);
        const text = pin
            ? `${pin[0].shown} ${pin[1][1]}`
            : message.replace(/^--[a-z0-9-]+: /, '').replace(/: '.*'$/, '');
        problems.push({ field: fieldOf(message, state), text, full: message, caution });
    }
    return problems;
}

// A run's record: the json the program wrote, also when it ended with
// status 1 because the inputs or results are no real dovetail.
function runOnce(engine, program, args) {
    const { status, stdout, stderr } = engine.run(program, args);
    const record = stdout.trim() === '' ? null : JSON.parse(stdout);
    return { program, args, status, record, stderr };
}

// Works out the state's dovetail. Returns the record (null when the program
// gave none), whether it is a real dovetail (status 0), the problems beside
// their fields (field null for the whole), the text report and the runs.
export function calculate(engine, state) {
    const { program, args } = commandLine(state);
    const main = runOnce(engine, program, args);
    const runs = [main];
    let record = main.record;
    if (record && state.mode === 'widths') {
        // The contact height for the widths just worked out: dovetail-target,
        // given the same texts, and the top width and the angle (which two
        // pins may have given) at full precision: a number's shortest text
        // reads back as the same double. Its messages repeat the
        // calculator's.
        const checked = commandLine({
            ...state,
            mode: 'target',
            edge: 'top',
            texts: { ...state.texts, top: String(record.top), angle: String(record.angle) },
        });
        const check = runOnce(engine, checked.program, checked.args);
        runs.push(check);
        if (check.record) {
            record = { ...record, contact_height: check.record.contact_height };
        }
    }
    const problems = problemsOf(main.stderr, state);
    const report = record ? engine.run(program, commandLine(state, 'text').args).stdout : '';
    return { record, real: main.status === 0, problems, report, runs };
}
