// Builds the page: the modules bundled into one script, the styles and the
// engine (gzip-compressed, as base64) written into one HTML file that opens from disk, and its
// served form, the same file as index.html beside its service worker.
// SPDX-License-Identifier: MIT
//
// Usage: node build.mjs ENGINE.wasm OUTPUT-FOLDER
import { createHash } from 'node:crypto';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { build } from 'esbuild';

const here = dirname(fileURLToPath(import.meta.url));
const [enginePath, output] = process.argv.slice(2);
if (!enginePath || !output) {
    console.error('usage: node build.mjs ENGINE.wasm OUTPUT-FOLDER');
    process.exit(2);
}

const bundled = await build({
    entryPoints: [join(here, 'src/main.js')],
    bundle: true,
    format: 'iife',
    minify: true,
    target: ['es2020'],
    write: false,
    legalComments: 'none',
});
const script = bundled.outputFiles[0].text;
const style = (
    await build({
        entryPoints: [join(here, 'src/style.css')],
        minify: true,
        write: false,
    })
).outputFiles[0].text;
// gzip-compressed before base64, which no later compression undoes: the
// engine's tables of digits shrink to less than half.
const engine = gzipSync(readFileSync(enginePath), { level: 9 }).toString('base64');

// A replacer function, so that no "$" in the texts is taken as a pattern.
const page = readFileSync(join(here, 'src/page.html'), 'utf8')
    .replace('/*style*/', () => style.trim())
    .replace('/*script*/', () => script.trim().replace(/<\/script/gi, '<\\/script'))
    .replace('/*engine*/', () => engine);

const version = createHash('sha256').update(page).digest('hex').slice(0, 12);
const worker = readFileSync(join(here, 'src/sw.js'), 'utf8').replace('/*version*/', version);

mkdirSync(join(output, 'site'), { recursive: true });
writeFileSync(join(output, 'dovetail.html'), page);
writeFileSync(join(output, 'site/index.html'), page);
writeFileSync(join(output, 'site/sw.js'), worker);
console.log(join(output, 'dovetail.html'));
