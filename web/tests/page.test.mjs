// The page in a real Chromium, held against the real programs: a table of
// cases typed in, numbers as the programs read them, the unit toggle,
// problems, the drawing, the fragment, the jobs' CSV, a phone's screen,
// offline use from disk and over HTTP, and accessibility.
// SPDX-License-Identifier: MIT
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
    artifactFolder,
    choose,
    fieldTexts,
    fill,
    launch,
    openPage,
    pageFolder,
    pageUrl,
    reportNumbers,
    runProgram,
    serve,
    shownOutputs,
    shownProblems,
} from './support.mjs';

let browser;
before(async () => {
    browser = await launch();
});
after(async () => {
    await browser?.close();
});

// A fresh context for each test: its own storage, no service worker.
async function freshPage(url) {
    const context = await browser.newContext({ viewport: { width: 1100, height: 900 } });
    const opened = await openPage(context, url);
    return { ...opened, context };
}

// The engine's C library computes sines and tangents its own way, so a
// result may differ from the programs' in its last bits: within a few units
// in the last place, far below the four decimals shown, which must agree.
function sameNumber(actual, wanted, what) {
    if (typeof wanted !== 'number' || typeof actual !== 'number') {
        assert.deepEqual(actual, wanted, what);
        return;
    }
    const ulps = Math.abs(actual - wanted) / (Math.abs(wanted) * Number.EPSILON || Number.MIN_VALUE);
    assert.ok(ulps <= 4, `${what}: ${actual} is not ${wanted}`);
}

const words = { ok: 'suits', 'too-large': 'too large', 'too-small': 'too small' };

function optionArgs(kind, unit, texts) {
    const args = [`--${kind}`, `--unit=${unit}`];
    for (const [name, text] of Object.entries(texts)) {
        if (text !== undefined && text !== '') {
            args.push(`--${name}=${text}`);
        }
    }
    return args;
}

// A program's message as the page shows it: the pin's problem and caution
// in short words with the limit the message names, beside the pin; any
// other in the program's words, beside whichever field it concerns.
function shownMessage(line, program) {
    const message = line.replace(`${program}: `, '');
    const large = /^the pin is too large.* is ([0-9.]+)$/.exec(message);
    const under = /^caution: the pin lies under the overhang.* is ([0-9.]+)$/.exec(message);
    if (large) {
        return { field: 'pin', text: `pin too large: at most ${large[1]}` };
    }
    if (under) {
        return { field: 'pin', text: `pin under the overhang: at least ${under[1]}` };
    }
    return { field: undefined, text: message.replace(/^--[a-z-]+: /, '').replace(/: '.*'$/, '') };
}

// Whether each message is shown, beside its field where the test knows it.
function assertProblems(shown, messages, what) {
    const all = Object.values(shown).flatMap((t) => t.split('; '));
    assert.equal(all.length, messages.length, `${what}: ${JSON.stringify(shown)}`);
    for (const { field, text } of messages) {
        if (field) {
            assert.ok(shown[field]?.split('; ').includes(text), `${what}: ${text} beside ${field}: ${JSON.stringify(shown)}`);
        } else {
            assert.ok(all.includes(text), `${what}: ${text}: ${JSON.stringify(shown)}`);
        }
    }
}

// What the page must show for these field texts, from the programs
// themselves: each result's digits from the text report, the record from
// the json, its messages, and in the widths mode the contact height and the
// pin advice that dovetail-target gives for the widths found.
function expected(mode, kind, texts, unit = 'in') {
    const args = optionArgs(kind, unit, texts);
    const program = mode === 'widths' ? 'dovetail' : 'dovetail-target';
    const json = runProgram(program, [...args, '--output=json']);
    assert.ok(json.stdout !== '', `${program} ${args.join(' ')}: ${json.stderr}`);
    const record = JSON.parse(json.stdout);
    const report = reportNumbers(runProgram(program, args).stdout);
    const shown = {};
    const take = (name, line, part = 'value') => {
        if (report[line]?.[part] !== undefined) {
            shown[name] = report[line][part];
        }
    };
    let advice = report;
    if (mode === 'widths') {
        take('top', 'Measurement across top of dovetail');
        take('top_uncertainty', 'Measurement across top of dovetail', 'uncertainty');
        take('bottom', 'Measurement across bottom of dovetail');
        take('bottom_uncertainty', 'Measurement across bottom of dovetail', 'uncertainty');
        take('angle_uncertainty', 'Dovetail angle', 'uncertainty');
        if (record.pin2 !== null) {
            take('angle', 'Dovetail angle');
        }
        const given = { ...texts, angle: String(record.angle), measurement: undefined };
        delete given.pin2;
        delete given.measurement2;
        const checkArgs = [...optionArgs(kind, unit, given), `--top=${record.top}`];
        advice = reportNumbers(runProgram('dovetail-target', checkArgs).stdout);
    } else {
        const other = record.edge === 'top' ? 'bottom' : 'top';
        const aim = `Measurement ${kind === 'male' ? 'across' : 'between'} pins to aim for`;
        take('measurement', aim);
        take('measurement_uncertainty', aim, 'uncertainty');
        take('measurement_min', 'Smallest reading that proves the width');
        take('measurement_max', 'Largest reading that proves the width');
        take('other_width', `Width across ${other} of dovetail`);
        take('pin_factor', 'Pin factor');
    }
    shown.contact_height = advice['Height at which each pin touches its flank'].value;
    shown.pin_check = words[record.pin_check];
    shown.pin_min = advice['Pins that suit'].from;
    shown.pin_max = advice['Pins that suit'].to;
    shown.pin_ideal = advice['Ideal pin, touching its flank at mid-height'].value;
    if (advice['Suggested pin']) {
        shown.pin_suggested = advice['Suggested pin'].value;
    }
    const messages = json.stderr.split('\n').filter(Boolean).map((line) => shownMessage(line, program));
    return { record, shown, messages, status: json.status };
}

// mode, kind, unit, the drawn edge (target) and the texts typed; a field not
// named is left empty and takes the program's default.
const cases = [
    { mode: 'widths', kind: 'male', unit: 'in', texts: {} },
    { mode: 'widths', kind: 'male', unit: 'in', texts: { angle: '45', pin: '0.25', height: '0.5', measurement: '2.5' } },
    { mode: 'widths', kind: 'female', unit: 'in', texts: { angle: '60', pin: '0.375', height: '0.5', measurement: '1.5' } },
    { mode: 'widths', kind: 'female', unit: 'in', texts: { angle: '55', pin: '0.1875', height: '0.375', measurement: '1.25' } },
    { mode: 'widths', kind: 'male', unit: 'mm', texts: { angle: '60', pin: '10', height: '12', measurement: '65' } },
    { mode: 'widths', kind: 'female', unit: 'mm', texts: { angle: '45', pin: '6', height: '10', measurement: '40' } },
    { mode: 'widths', kind: 'male', unit: 'in', texts: { angle: '60', pin: '0.9', height: '0.5', measurement: '3' } },
    { mode: 'widths', kind: 'male', unit: 'in', texts: { angle: '90', pin: '0.5', height: '0.75', measurement: '3.25' } },
    { mode: 'target', kind: 'male', unit: 'in', edge: 'top', texts: { top: '2' } },
    { mode: 'target', kind: 'female', unit: 'in', edge: 'bottom', texts: { bottom: '2.3536', angle: '45', pin: '0.25' } },
    { mode: 'target', kind: 'male', unit: 'mm', edge: 'bottom', texts: { bottom: '37.5', angle: '60', pin: '9.525', height: '12.7' } },
    { mode: 'target', kind: 'female', unit: 'mm', edge: 'top', texts: { top: '50', angle: '60', pin: '8', height: '12' } },
    { mode: 'target', kind: 'male', unit: 'in', edge: 'top', texts: { top: '2', pin: '0.9' } },
    { mode: 'target', kind: 'male', unit: 'in', edge: 'top', texts: { top: '2', pin: '0.05' } },
    { mode: 'widths', kind: 'male', unit: 'in', texts: { pin: '0.05' } },
    { mode: 'widths', kind: 'female', unit: 'in', texts: { pin: '3/16', height: '0,375', measurement: '1 1/4' } },
    { mode: 'target', kind: 'male', unit: 'mm', edge: 'top', texts: { top: '50,8', pin: '9,5', height: '12 7/10' } },
    { mode: 'widths', kind: 'male', unit: 'in', texts: { angle: '95', height: '0' } },
    { mode: 'target', kind: 'female', unit: 'in', edge: 'top', texts: { top: '0.1' } },
    { mode: 'target', kind: 'male', unit: 'mm', edge: 'bottom', texts: { bottom: '-1', pin: '-2' } },
    {
        mode: 'widths', kind: 'male', unit: 'in',
        texts: { pin2: '0.5', measurement2: '2.8', 'pin-class': 'X', 'measurement-tolerance': '0.0001', 'height-tolerance': '0.001' },
    },
    {
        mode: 'widths', kind: 'female', unit: 'mm',
        texts: { pin: '1/4in', measurement: '30', 'pin-tolerance': '0.002', 'pin-series': 'fractional', 'angle-tolerance': '0.05' },
    },
    {
        mode: 'target', kind: 'male', unit: 'mm', edge: 'top',
        texts: { top: '50', 'width-plus': '0.02', 'width-minus': '0.01', 'pin-class': 'Z', 'measurement-tolerance': '0.002' },
    },
    { mode: 'target', kind: 'female', unit: 'in', edge: 'bottom', texts: { bottom: '2.5', 'pin-series': 'none', 'height-tolerance': '0.002' } },
];

// Opens the page afresh and sets up case `c` of the table's shape.
async function showCase(page, c) {
    await page.goto(`${pageUrl}#`);
    await page.reload();
    await page.waitForSelector('html[data-ready="true"]');
    await choose(page, 'mode', c.mode);
    await choose(page, 'kind', c.kind);
    await choose(page, 'unit', c.unit);
    if (c.edge) {
        await choose(page, 'edge', c.edge);
    }
    await fill(page, c.texts);
}

describe('the page against the programs', () => {
    test('every case of the table shows the programs\' results, digit for digit', async () => {
        const { page, errors, context } = await freshPage();
        for (const c of cases) {
            const name = JSON.stringify(c);
            await showCase(page, c);
            // The fields as they stand, units' conversions included, are
            // what the programs are given.
            const texts = await fieldTexts(page);
            const want = expected(c.mode, c.kind, texts, c.unit);
            assert.deepEqual(await shownOutputs(page), want.shown, name);
            const record = await page.evaluate(() => window.dovetailPage.record);
            for (const [key, value] of Object.entries(want.record)) {
                sameNumber(record[key], value, `${name}: ${key}`);
            }
            assertProblems(await shownProblems(page), want.messages, name);
            // Numbers of no real dovetail are marked as such.
            const struck = await page.$eval('#outputs', (n) => n.classList.contains('no-dovetail'));
            assert.equal(struck, want.status !== 0, name);
        }
        assert.deepEqual(errors, []);
        await context.close();
    });

    test('a number is read as the programs read it, keystroke by keystroke', async () => {
        const { page, errors, context } = await freshPage();
        for (const text of ['3/8', '0,375', '1 1/2', '9,525', '1/0,5', '.375', '+0.25', '3e-1', '0.375in', '1/0', 'abc']) {
            await page.fill('input[name="pin"]', '');
            await page.locator('input[name="pin"]').pressSequentially(text);
            const program = runProgram('dovetail', ['--male', '--unit=in', `--pin=${text}`, '--output=json']);
            const problems = await shownProblems(page);
            if (program.stdout !== '') {
                const record = JSON.parse(program.stdout);
                assertProblems(problems, program.stderr.split('\n').filter(Boolean).map((l) => shownMessage(l, 'dovetail')), text);
                sameNumber((await page.evaluate(() => window.dovetailPage.record)).pin, record.pin, text);
            } else {
                assertProblems(problems, [shownMessage(program.stderr.split('\n')[0], 'dovetail')], text);
                assert.ok(problems.pin, text);
                assert.equal((await shownOutputs(page)).top, '—', text);
                assert.equal(await page.getAttribute('input[name="pin"]', 'aria-invalid'), 'true', text);
            }
        }
        assert.deepEqual(errors, []);
        await context.close();
    });

    test('the unit toggle says every length in the other unit, and the results follow', async () => {
        const { page, context } = await freshPage();
        const lengths = async () => {
            const { angle, pin, height, measurement } = await fieldTexts(page);
            return { angle, pin, height, measurement };
        };
        await fill(page, { angle: '60', pin: '0.25', height: '0.5', measurement: '2' });
        const inches = await shownOutputs(page);
        await choose(page, 'unit', 'mm');
        assert.deepEqual(await lengths(), { angle: '60', pin: '6.35', height: '12.7', measurement: '50.8' });
        assert.equal(await page.textContent('#unit-pin'), 'mm');
        assert.equal(await page.textContent('#unit-angle'), 'deg');
        const mm = await shownOutputs(page);
        assert.deepEqual(mm, expected('widths', 'male', await fieldTexts(page), 'mm').shown);
        assert.ok(Math.abs(Number(mm.top) - Number(inches.top) * 25.4) < 1e-3, `${mm.top} mm, ${inches.top} in`);
        await choose(page, 'unit', 'in');
        assert.deepEqual(await lengths(), { angle: '60', pin: '0.25', height: '0.5', measurement: '2' });
        assert.deepEqual(await shownOutputs(page), inches);

        // A length the programs do not echo keeps its text with the unit it
        // was typed in, which they read; one typed with its unit stays so.
        await fill(page, { 'pin-tolerance': '0.0002', measurement: '50mm' });
        await choose(page, 'unit', 'mm');
        const texts = await fieldTexts(page);
        assert.equal(texts['pin-tolerance'], '0.0002in');
        assert.equal(texts.measurement, '50mm');
        assert.deepEqual(await shownOutputs(page), expected('widths', 'male', texts, 'mm').shown);

        // An input that cannot be read keeps the unit: nothing is changed
        // unseen.
        await fill(page, { pin: 'x' });
        await page.click('input[name="unit"][value="in"]');
        assert.equal(await page.isChecked('input[name="unit"][value="mm"]'), true);
        assert.equal((await fieldTexts(page)).pin, 'x');
        assert.match((await shownProblems(page)).form, /unit/);
        await context.close();
    });

    // An angle of 180 gives a record whose largest pin is infinite, which
    // the record holds as null: the page keeps working and names the angle.
    test('a record with no largest pin is shown as the programs give it, struck, the angle named', async () => {
        const { page, errors, context } = await freshPage();
        for (const [c, width] of [
            [{ mode: 'widths', kind: 'male', unit: 'in', texts: { angle: '180' } }, 'top'],
            [{ mode: 'target', kind: 'male', unit: 'in', edge: 'bottom', texts: { bottom: '1.5', angle: '180' } }, 'measurement'],
        ]) {
            const name = JSON.stringify(c);
            await showCase(page, c);
            const program = c.mode === 'widths' ? 'dovetail' : 'dovetail-target';
            const run = runProgram(program, [...optionArgs(c.kind, c.unit, c.texts), '--output=json']);
            assert.equal(run.status, 1, name);
            const wanted = JSON.parse(run.stdout);
            assert.equal(wanted.pin_max, null, name);
            const record = await page.evaluate(() => window.dovetailPage.record);
            assert.equal(record.pin_max, null, name);
            sameNumber(record[width], wanted[width], `${name}: ${width}`);
            const problems = await shownProblems(page);
            assertProblems(problems, run.stderr.split('\n').filter(Boolean).map((l) => shownMessage(l, program)), name);
            assert.ok(problems.angle, `${name}: beside the angle: ${JSON.stringify(problems)}`);
            assert.equal((await shownOutputs(page)).pin_max, '—', name);
            assert.ok(await page.$eval('#outputs', (n) => n.classList.contains('no-dovetail')), name);
        }
        assert.deepEqual(errors, []);
        await context.close();
    });

    test('inputs the programs give no record for are named beside their field, and nothing is shown', async () => {
        const { page, errors, context } = await freshPage();
        for (const [mode, texts, field] of [
            ['widths', { angle: '0' }, 'angle'],
            ['target', { angle: '0', top: '2' }, 'angle'],
            ['widths', { pin2: '0.5' }, 'pin2'],
            ['target', { top: '2', pin: '1', 'pin-class': 'Z' }, 'pin-class'],
        ]) {
            await choose(page, 'mode', mode);
            await fill(page, texts);
            const program = mode === 'widths' ? 'dovetail' : 'dovetail-target';
            const run = runProgram(program, [...optionArgs('male', 'in', texts), '--output=json']);
            assert.equal(run.stdout, '', `${program} ${JSON.stringify(texts)}`);
            const messages = run.stderr.split('\n').filter((l) => l && !l.startsWith('Try '));
            const problems = await shownProblems(page);
            assertProblems(problems, messages.map((l) => shownMessage(l, program)), JSON.stringify(texts));
            assert.ok(problems[field], `${JSON.stringify(texts)}: beside ${field}: ${JSON.stringify(problems)}`);
            for (const value of Object.values(await shownOutputs(page))) {
                assert.equal(value, '—');
            }
            assert.equal(await page.locator('#outputs .caution').count(), 0);
            assert.match(await page.textContent('#drawing'), /No drawing/);
            await fill(page, Object.fromEntries(Object.keys(texts).map((name) => [name, ''])));
        }
        assert.deepEqual(errors, []);
        await context.close();
    });

    test('the target mode asks for its own inputs only, and starts from the widths found', async () => {
        const { page, context } = await freshPage();
        await fill(page, { measurement: '2.75' });
        const widths = await shownOutputs(page);
        await choose(page, 'mode', 'target');
        assert.equal(await page.locator('input[name="measurement"]').count(), 0);
        assert.equal(await page.inputValue('input[name="top"]'), widths.top);
        // The measurement to aim for is the one the widths came from.
        assert.equal((await shownOutputs(page)).measurement, '2.7500');
        await choose(page, 'edge', 'bottom');
        assert.equal(await page.locator('input[name="top"]').count(), 0);
        assert.equal(await page.inputValue('input[name="bottom"]'), widths.bottom);
        // Emptied while typing, the width stays empty, and the program's
        // words stand beside it.
        await fill(page, { bottom: '' });
        assert.equal(await page.inputValue('input[name="bottom"]'), '');
        const run = runProgram('dovetail-target', ['--male', '--unit=in', '--output=json']);
        assertProblems(await shownProblems(page), [{ field: 'bottom', text: run.stderr.split('\n')[0].replace('dovetail-target: ', '') }], 'no width');
        await choose(page, 'mode', 'widths');
        assert.equal(await page.inputValue('input[name="measurement"]'), '2.75');
        await context.close();
    });
});

describe('the drawing', () => {
    // The drawing's own lengths, in its units.
    const drawn = (page) =>
        page.$$eval('#drawing [data-shape="pin"], #drawing [data-dimension]', (nodes) => {
            const pins = nodes.filter((n) => n.dataset.shape === 'pin').map((n) => ({
                cx: Number(n.getAttribute('cx')),
                cy: Number(n.getAttribute('cy')),
                r: Number(n.getAttribute('r')),
            }));
            const lengths = Object.fromEntries(
                nodes.filter((n) => n.dataset.dimension).map((n) => [
                    n.dataset.dimension,
                    Math.hypot(n.getAttribute('x2') - n.getAttribute('x1'), n.getAttribute('y2') - n.getAttribute('y1')),
                ]),
            );
            return { pins, lengths };
        });

    test('pins and widths are drawn to the scale of the numbers and move with them', async () => {
        const { page, context } = await freshPage();
        for (const [kind, texts] of [
            ['male', { angle: '60', pin: '0.375', height: '0.5', measurement: '2.5' }],
            ['male', { angle: '45', pin: '0.5', height: '0.5', measurement: '3' }],
            ['female', { angle: '60', pin: '0.375', height: '0.5', measurement: '1.5' }],
        ]) {
            await choose(page, 'kind', kind);
            await fill(page, texts);
            const record = await page.evaluate(() => window.dovetailPage.record);
            const { pins, lengths } = await drawn(page);
            const scale = lengths.measurement / record.measurement;
            const near = (a, b, what) => assert.ok(Math.abs(a - b) < 0.02, `${kind} ${JSON.stringify(texts)}: ${what} ${a} ≠ ${b}`);
            near(lengths.top / scale, record.top, 'T');
            near(lengths.bottom / scale, record.bottom, 'B');
            near(lengths.height / scale, record.height, 'H');
            near(lengths.contact_height / scale, record.contact_height, 'contact height');
            assert.equal(pins.length, 2);
            for (const pin of pins) {
                near((2 * pin.r) / scale, record.pin, 'pin diameter');
            }
            // Over the pins' far sides (male) or between their near sides.
            const [left, right] = pins.sort((a, b) => a.cx - b.cx);
            const span = kind === 'male' ? right.cx - left.cx + 2 * right.r : right.cx - left.cx - 2 * right.r;
            near(span / scale, record.measurement, 'M across the pins');
            // Each pin stands on the base: its lowest point on the line the
            // height is measured from.
            const base = await page.$eval('#drawing [data-dimension="height"]', (n) => Math.max(n.getAttribute('y1'), n.getAttribute('y2')));
            near((left.cy + left.r - base) / scale, 0, 'pin on the base');
        }
        const before = (await drawn(page)).pins[0].r / (await drawn(page)).lengths.measurement;
        await fill(page, { pin: '0.25' });
        const after = (await drawn(page)).pins[0].r / (await drawn(page)).lengths.measurement;
        assert.ok(after < before, 'a smaller pin is drawn smaller');
        await context.close();
    });
});

describe('keeping and sharing work', () => {
    test('the fragment reopens the setup, and a changed fragment is followed', async () => {
        const { page, context } = await freshPage();
        await choose(page, 'mode', 'target');
        await choose(page, 'kind', 'female');
        await choose(page, 'edge', 'bottom');
        await fill(page, { bottom: '2,5', pin: '3/8', angle: '55' });
        const fragment = await page.evaluate(() => location.hash);
        const shown = await shownOutputs(page);
        const problems = await shownProblems(page);
        const texts = await fieldTexts(page);
        const other = await context.newPage();
        await other.goto(`${pageUrl}${fragment}`);
        await other.waitForSelector('html[data-ready="true"]');
        assert.deepEqual(await fieldTexts(other), texts);
        assert.deepEqual(await shownOutputs(other), shown);
        assert.deepEqual(await shownProblems(other), problems);
        assert.equal(await other.isChecked('input[name="kind"][value="female"]'), true);
        await other.evaluate(() => {
            location.hash = '#mode=widths&kind=male&measurement=3';
        });
        await other.waitForFunction(() => document.querySelector('input[name="measurement"]')?.value === '3');
        assert.deepEqual((await shownOutputs(other)).top, expected('widths', 'male', { measurement: '3' }).shown.top);
        await context.close();
    });

    test('saved jobs survive a reload and export as a batch the programs read', async () => {
        const { page, context } = await freshPage();
        const jobs = [
            ['first', 'male', { angle: '45', pin: '0.25', measurement: '2.5' }],
            ['slot, deep', 'female', { height: '0,75', measurement: '1.5' }],
            ['two pins', 'male', { measurement: '2.5', pin2: '0.5', measurement2: '2.8', 'pin-class': 'X' }],
            ['unreadable', 'male', { measurement: '2.5', pin: 'o.25' }],
        ];
        for (const [name, kind, texts] of jobs) {
            await choose(page, 'kind', kind);
            const cleared = { angle: '', pin: '', height: '', measurement: '', pin2: '', measurement2: '', 'pin-class': '' };
            await fill(page, { ...cleared, ...texts });
            await page.fill('#job-name', name);
            await page.click('#save-job');
        }
        await page.reload();
        await page.waitForSelector('html[data-ready="true"]');
        assert.deepEqual(await page.$$eval('#job-list a', (a) => a.map((n) => n.textContent)), jobs.map(([name]) => name));
        const [download] = await Promise.all([page.waitForEvent('download'), page.click('#export-jobs')]);
        const csv = readFileSync(await download.path(), 'utf8');
        const batch = runProgram('dovetail', ['--batch', '--output=json'], csv);
        const rows = batch.stdout.split('\n').filter(Boolean).map((line) => JSON.parse(line));
        // Each job opened from the list shows what its batch row gives; a
        // job the programs cannot read is a row the batch names on stderr.
        const records = [];
        for (const [name, kind, texts] of jobs) {
            await page.click(`#job-list a >> text="${name}"`);
            await page.waitForFunction(
                ([k, t]) =>
                    document.querySelector(`input[name="kind"][value="${k}"]`).checked &&
                    Object.entries(t).every(([n, v]) => document.querySelector(`#fields [name="${n}"]`)?.value === v),
                [kind, { angle: '', pin: '', height: '', ...texts }],
            );
            records.push(await page.evaluate(() => window.dovetailPage.record));
        }
        // A row the programs cannot read still gives a record, with its
        // problem; the page shows none for that job.
        assert.equal(rows.length, jobs.length, csv);
        for (const [i, row] of rows.entries()) {
            if (records[i] === null) {
                assert.notEqual(row.problem, '', `row ${i + 1}: ${csv}`);
                continue;
            }
            for (const [key, value] of Object.entries(row)) {
                if (key !== 'problem') {
                    sameNumber(records[i][key], value, `row ${i + 1} ${key}: ${csv}`);
                }
            }
        }
        await context.close();
    });
});

describe('offline, on a phone and for everyone', () => {
    test('opened from disk with the network blocked, it works and asks for nothing', async () => {
        const context = await browser.newContext();
        await context.setOffline(true);
        const requests = [];
        await context.route('**/*', (route) => {
            requests.push(route.request().url());
            return route.request().url().startsWith('file:') ? route.continue() : route.abort();
        });
        const { page, errors } = await openPage(context);
        await fill(page, { pin: '0.25' });
        assert.equal((await shownOutputs(page)).top, expected('widths', 'male', { pin: '0.25' }).shown.top);
        assert.deepEqual(requests.filter((url) => !url.startsWith('file:')), []);
        assert.equal(await page.evaluate(() => navigator.serviceWorker?.controller ?? null), null);
        assert.deepEqual(errors, []);
        await context.close();
    });

    test('served over HTTP, the service worker keeps it for a visit without network', async () => {
        const server = await serve(join(pageFolder, 'site'));
        try {
            const context = await browser.newContext();
            const { page, errors } = await openPage(context, server.url);
            await page.evaluate(() => navigator.serviceWorker.ready);
            await page.reload();
            await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
            await context.setOffline(true);
            server.close();
            // A new visit, in a page of its own: the whole document is asked
            // for again, and only the service worker can answer.
            const again = await openPage(context, `${server.url}#kind=female&measurement=1.5`);
            const want = expected('widths', 'female', { measurement: '1.5' });
            assert.deepEqual(await shownOutputs(again.page), want.shown);
            assert.deepEqual([...errors, ...again.errors], []);
            await context.close();
        } finally {
            server.close();
        }
    });

    test('on a phone it is one column of large targets, and a screenshot is kept', async () => {
        const context = await browser.newContext({
            viewport: { width: 390, height: 844 },
            deviceScaleFactor: 2,
            isMobile: true,
            hasTouch: true,
        });
        const { page, errors } = await openPage(context);
        await fill(page, { angle: '60', pin: '0.375', height: '0.5', measurement: '2.5' });
        const layout = await page.evaluate(() => ({
            overflow: document.documentElement.scrollWidth - document.documentElement.clientWidth,
            lefts: [...document.querySelectorAll('main > *')].map((n) => Math.round(n.getBoundingClientRect().left)),
            small: [...document.querySelectorAll('#fields input, .choice label, button')]
                .filter((n) => n.checkVisibility())
                .map((n) => ({ name: n.name || n.textContent.trim(), height: n.getBoundingClientRect().height }))
                .filter((t) => t.height < 44),
            decimal: [...document.querySelectorAll('#fields input')].every((n) => n.inputMode === 'decimal'),
        }));
        assert.equal(layout.overflow, 0, 'nothing runs off the side');
        assert.equal(new Set(layout.lefts).size, 1, `one column: ${layout.lefts}`);
        assert.deepEqual(layout.small, [], 'every target at least 44 pixels high');
        assert.equal(layout.decimal, true);
        mkdirSync(artifactFolder, { recursive: true });
        await page.screenshot({ path: join(artifactFolder, 'phone.png'), fullPage: true });
        assert.deepEqual(errors, []);
        await context.close();
    });

    test('axe-core finds nothing serious in either work, with a problem shown', async () => {
        const { page, context } = await freshPage();
        const axe = readFileSync(new URL('../node_modules/axe-core/axe.min.js', import.meta.url), 'utf8');
        await page.addScriptTag({ content: axe });
        for (const [mode, texts] of [['widths', { pin: 'x' }], ['target', { pin: '0.9' }]]) {
            await choose(page, 'mode', mode);
            await fill(page, texts);
            const results = await page.evaluate(() => window.axe.run(document));
            const serious = results.violations
                .filter((v) => v.impact === 'serious' || v.impact === 'critical')
                .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
            assert.deepEqual(serious, [], mode);
        }
        // The results are announced: they stand in a live region, and every
        // field has a label of its own.
        assert.equal(await page.getAttribute('#live', 'aria-live'), 'polite');
        assert.equal(await page.locator('#live [data-output]').count(), await page.locator('[data-output]').count());
        await context.close();
    });

    test('the keyboard alone chooses the work and types the numbers', async () => {
        const { page, context } = await freshPage();
        await page.focus('input[name="mode"][value="widths"]');
        await page.keyboard.press('ArrowDown');
        assert.equal(await page.isChecked('input[name="mode"][value="target"]'), true);
        await page.keyboard.press('Tab');
        await page.keyboard.press('ArrowDown');
        assert.equal(await page.isChecked('input[name="kind"][value="female"]'), true);
        await page.focus('input[name="pin"]');
        await page.keyboard.press('Control+A');
        await page.keyboard.type('0.25');
        assert.equal(await page.evaluate(() => document.activeElement.name), 'pin');
        const shown = await shownOutputs(page);
        const texts = await fieldTexts(page);
        assert.deepEqual(shown, expected('target', 'female', texts).shown);
        await context.close();
    });
});
