// The engine in the page: the programs' own command line compiled to
// WebAssembly, run with a WASI layer that gives it nothing but stdout and
// stderr to write to.
// SPDX-License-Identifier: MIT

const programs = { dovetail: 0, 'dovetail-target': 1 };

// WASI's errno values the layer answers with.
const success = 0;
const badDescriptor = 8;
const notSupported = 52;

// Instantiates the engine from its module bytes (a BufferSource or a
// compiled WebAssembly.Module).
export async function loadEngine(bytes) {
    const module = bytes instanceof WebAssembly.Module ? bytes : await WebAssembly.compile(bytes);
    const written = { 1: [], 2: [] };
    let memory = null;
    const decoder = new TextDecoder();

    // fd_write gathers the iovecs of stdout and stderr; everything else the
    // C library may ask for (files, seeking, exit) is refused, as the page
    // runs only one-shot command lines.
    const wasi = {
        fd_write(fd, iovs, count, writtenOut) {
            const view = new DataView(memory.buffer);
            if (!(fd in written)) {
                return badDescriptor;
            }
            let total = 0;
            for (let i = 0; i < count; ++i) {
                const base = view.getUint32(iovs + i * 8, true);
                const length = view.getUint32(iovs + i * 8 + 4, true);
                written[fd].push(new Uint8Array(memory.buffer, base, length).slice());
                total += length;
            }
            view.setUint32(writtenOut, total, true);
            return success;
        },
        fd_fdstat_get(fd, stat) {
            if (!(fd in written)) {
                return badDescriptor;
            }
            // A character device with no rights held back.
            const view = new DataView(memory.buffer);
            view.setUint8(stat, 2);
            view.setUint16(stat + 2, 0, true);
            view.setBigUint64(stat + 8, 0xffffffffn, true);
            view.setBigUint64(stat + 16, 0xffffffffn, true);
            return success;
        },
        fd_prestat_get: () => badDescriptor,
        proc_exit(status) {
            throw new Error(`the engine exited with status ${status}`);
        },
    };
    const imports = {};
    for (const { module: name, name: field, kind } of WebAssembly.Module.imports(module)) {
        if (kind !== 'function') {
            continue;
        }
        imports[name] ??= {};
        imports[name][field] =
            name === 'wasi_snapshot_preview1' && field in wasi ? wasi[field] : () => notSupported;
    }
    const instance = await WebAssembly.instantiate(module, imports);
    const exports = instance.exports;
    memory = exports.memory;
    exports._initialize();

    const room = exports.engine_argument_room();
    const encoder = new TextEncoder();
    const take = (fd) => {
        const parts = written[fd].splice(0);
        const bytes = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
        let at = 0;
        for (const part of parts) {
            bytes.set(part, at);
            at += part.length;
        }
        return decoder.decode(bytes);
    };
    const cString = (pointer) => {
        const bytes = new Uint8Array(memory.buffer, pointer);
        return decoder.decode(bytes.subarray(0, bytes.indexOf(0)));
    };

    return {
        // Runs `program` ('dovetail' or 'dovetail-target') with `args`, as
        // from a shell. Returns its exit status and what it wrote.
        run(program, args) {
            const texts = args.map((arg) => encoder.encode(`${arg}\0`));
            const size = texts.reduce((sum, text) => sum + text.length, 0);
            if (!(program in programs) || size > room) {
                return { status: 2, stdout: '', stderr: `${program}: the command line is too long\n` };
            }
            const area = new Uint8Array(memory.buffer, exports.engine_arguments(), room);
            let at = 0;
            for (const text of texts) {
                area.set(text, at);
                at += text.length;
            }
            const status = exports.engine_run(programs[program], texts.length);
            return { status, stdout: take(1), stderr: take(2) };
        },
        // A number to four decimals, as the text report writes it.
        fourDecimals(value) {
            return cString(exports.engine_four_decimals(value));
        },
        // A pin limit of a record as the text reports name it: the largest
        // pin rounded down, the smallest up, to four decimals.
        pinLimit(record, limit, largest) {
            const female = record.kind === 'female' ? 1 : 0;
            const named = exports.engine_pin_limit(female, record.angle, record.height, limit, largest ? 1 : 0);
            return cString(named);
        },
    };
}
