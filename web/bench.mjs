// The page's benchmark: its size gzip-compressed, the time from the start of
// loading to the first result shown, and the time of one keystroke's
// recalculation and redraw, in Debian's headless Chromium.
// SPDX-License-Identifier: MIT
//
// Usage: node bench.mjs [PAGE.html]   (build/web/dovetail.html by default)
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { gzipSync } from 'node:zlib';
import { launch, pageFolder } from './tests/support.mjs';

const file = process.argv[2] ?? join(pageFolder, 'dovetail.html');
const loads = 25;
const keystrokes = 400;

// The median, the 95th percentile and the worst of a set of times.
const share = (values, part) => [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) * part)];
const report = (what, values, unit) =>
    console.log(
        `${what}: median ${share(values, 0.5).toFixed(2)} ${unit}, 95% within ` +
            `${share(values, 0.95).toFixed(2)} ${unit}, worst ${Math.max(...values).toFixed(2)} ${unit} ` +
            `(${values.length} runs)`,
    );

const bytes = readFileSync(file);
console.log(`page: ${(bytes.length / 1024).toFixed(1)} KiB, ${(gzipSync(bytes, { level: 9 }).length / 1024).toFixed(1)} KiB gzip-compressed`);

const browser = await launch();
const context = await browser.newContext();
const firsts = [];
for (let i = 0; i < loads; ++i) {
    const page = await context.newPage();
    await page.goto(pathToFileURL(file).href);
    await page.waitForSelector('html[data-ready="true"]');
    firsts.push(await page.evaluate(() => performance.getEntriesByName('first-result')[0].startTime));
    await page.close();
}
report('load to first result', firsts, 'ms');

// Each keystroke as the browser delivers it: the input event, then the
// layout that shows the new numbers and drawing.
const page = await context.newPage();
await page.goto(pathToFileURL(file).href);
await page.waitForSelector('html[data-ready="true"]');
const times = await page.evaluate((count) => {
    const field = document.querySelector('input[name="measurement"]');
    const spent = [];
    for (let i = 0; i < count; ++i) {
        const start = performance.now();
        field.value = `2.${i % 1000}`;
        field.dispatchEvent(new Event('input', { bubbles: true }));
        document.getElementById('drawing').getBoundingClientRect();
        void document.body.offsetHeight;
        spent.push(performance.now() - start);
    }
    return spent;
}, keystrokes);
report('keystroke: recalculation and redraw', times, 'ms');
await browser.close();
