// Serves the built page on this computer, or to the phones and tablets of
// the same network with --host 0.0.0.0. GET and HEAD only, files only.
// SPDX-License-Identifier: MIT
//
// Usage: node serve.mjs FOLDER [--host ADDRESS] [--port NUMBER]
import { existsSync, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8' };

// Starts serving `folder`; port 0 takes a free one. Resolves to the
// address to open and a function that stops the server.
export async function serve(folder, { host = '127.0.0.1', port = 0 } = {}) {
    const base = resolve(folder);
    const server = createServer((request, response) => {
        if (request.method !== 'GET' && request.method !== 'HEAD') {
            response.writeHead(405).end();
            return;
        }
        let path;
        try {
            path = normalize(join(base, decodeURIComponent(new URL(request.url, 'http://x').pathname)));
        } catch {
            response.writeHead(400).end();
            return;
        }
        const file = path.endsWith(sep) ? join(path, 'index.html') : path;
        if (!file.startsWith(base + sep) || !existsSync(file) || !statSync(file).isFile()) {
            response.writeHead(404).end();
            return;
        }
        const type = types[file.slice(file.lastIndexOf('.'))] ?? 'application/octet-stream';
        // no-cache: the browser asks again each time, so a new build is
        // seen at once; the service worker keeps its own copy for offline use.
        response.writeHead(200, { 'content-type': type, 'cache-control': 'no-cache' });
        response.end(request.method === 'HEAD' ? undefined : readFileSync(file));
    });
    await new Promise((listening, failed) => {
        server.once('error', failed);
        server.listen(port, host, listening);
    });
    const shownHost = host.includes(':') ? `[${host}]` : host;
    // Stopping ends the kept-alive connections too, so that nothing more is
    // served through them.
    const close = () => {
        server.close();
        server.closeAllConnections();
    };
    return { url: `http://${shownHost}:${server.address().port}/`, close };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const [folder, ...rest] = process.argv.slice(2);
    const options = {};
    for (let i = 0; i < rest.length; i += 2) {
        const [name, value] = [rest[i], rest[i + 1]];
        if ((name !== '--host' && name !== '--port') || value === undefined) {
            console.error('usage: node serve.mjs FOLDER [--host ADDRESS] [--port NUMBER]');
            process.exit(2);
        }
        options[name.slice(2)] = name === '--port' ? Number(value) : value;
    }
    if (!folder || !existsSync(folder)) {
        console.error(`serve.mjs: no built page in '${folder ?? ''}': run script/web first`);
        process.exit(2);
    }
    const { url } = await serve(folder, { port: 8000, ...options });
    console.log(`serving ${folder} at ${url} (Ctrl-C stops)`);
}
