// What the page's tests share: Debian's Chromium driven by playwright-core,
// the built page opened from disk or served on the loopback address (by the
// server script/web uses), and the real programs run on the same inputs.
// SPDX-License-Identifier: MIT
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

export { serve } from '../serve.mjs';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

// The built page and the programs; the environment may name others.
export const pageFolder = resolve(process.env.DOVETAIL_PAGE_DIR ?? join(root, 'build/web'));
export const programFolder = resolve(
    process.env.DOVETAIL_PROGRAM_DIR ?? join(root, 'build/release/src/dovetail'),
);
export const artifactFolder = join(pageFolder, 'screenshots');
export const pageUrl = pathToFileURL(join(pageFolder, 'dovetail.html')).href;

// Debian's chromium, never a browser of Playwright's own.
function chromiumPath() {
    for (const candidate of [process.env.CHROMIUM, '/usr/bin/chromium', '/usr/bin/chromium-browser']) {
        if (candidate && existsSync(candidate)) {
            return candidate;
        }
    }
    throw new Error('no chromium: install the Debian package chromium, or set CHROMIUM');
}

export async function launch() {
    return chromium.launch({
        executablePath: chromiumPath(),
        args: [
            '--disable-gpu',
            '--disable-quic',
            '--no-first-run',
            '--disable-background-networking',
            '--disable-component-update',
            '--disable-sync',
        ],
    });
}

// A page whose console errors and uncaught exceptions are collected.
export async function openPage(context, url = pageUrl) {
    const page = await context.newPage();
    const errors = [];
    page.on('console', (message) => {
        if (message.type() === 'error') {
            errors.push(message.text());
        }
    });
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(url);
    await page.waitForSelector('html[data-ready="true"]');
    return { page, errors };
}

// Runs one of the programs; returns its status and what it wrote.
export function runProgram(program, args, input) {
    const result = spawnSync(join(programFolder, program), args, { encoding: 'utf8', input });
    if (result.error) {
        throw result.error;
    }
    return { status: result.status, stdout: result.stdout, stderr: result.stderr };
}

// The numbers of a text report by the start of their line's label: the
// value, and its uncertainty after "±" where the line gives one; "Pins that
// suit = A to B" gives A and B.
export function reportNumbers(text) {
    const numbers = {};
    for (const line of text.split('\n')) {
        const range = /^(.*) = (-?[0-9.]+) to (-?[0-9.]+)(?: (?:in|mm))?$/.exec(line);
        const match = /^(.*) = (-?[0-9.]+)(?: ± ([0-9.]+))?(?: (?:deg|in|mm))?$/.exec(line);
        if (range) {
            numbers[range[1]] = { from: range[2], to: range[3] };
        } else if (match) {
            numbers[match[1]] = { value: match[2], uncertainty: match[3] };
        }
    }
    return numbers;
}

// Chooses a radio of a group and waits for the page to redraw.
export async function choose(page, group, value) {
    await page.check(`input[name="${group}"][value="${value}"]`);
}

// Fills each field named, or chooses its word; an empty text clears it. A
// field in a folded group is reached as a user reaches it: the group's
// summary is clicked open first.
export async function fill(page, texts) {
    for (const [name, text] of Object.entries(texts)) {
        const field = `#work [name="${name}"]`;
        const group = await page.$eval(field, (n) => n.closest('details:not([open])')?.dataset.group ?? null);
        if (group) {
            await page.click(`details[data-group="${group}"] > summary`);
        }
        if ((await page.$eval(field, (n) => n.tagName)) === 'SELECT') {
            await page.selectOption(field, text);
        } else {
            await page.fill(field, text);
        }
    }
}

// Every result shown, by its json name.
export function shownOutputs(page) {
    return page.$$eval('[data-output]:not([hidden])', (nodes) =>
        Object.fromEntries(nodes.map((n) => [n.dataset.output, n.textContent])),
    );
}

// Every problem shown, by the field it stands beside ("form" for the
// whole), two beside one field joined by "; ".
export function shownProblems(page) {
    return page.$$eval('[data-problem]', (nodes) => {
        const shown = {};
        for (const n of nodes) {
            shown[n.dataset.problem] = shown[n.dataset.problem] ? `${shown[n.dataset.problem]}; ${n.textContent}` : n.textContent;
        }
        return shown;
    });
}

// The text of every field in the form, by its name.
export function fieldTexts(page) {
    return page.$$eval('#fields input, #fields select', (nodes) =>
        Object.fromEntries(nodes.map((n) => [n.name, n.value])),
    );
}
