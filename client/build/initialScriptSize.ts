import { gzipSync } from 'node:zlib';
import type { Rollup } from 'vite';

type OutputBundle = Rollup.OutputBundle;
type OutputChunk = Rollup.OutputChunk;

/** Gzip size in bytes of what the shell document loads before the app runs: entry chunks and their static imports. */
export function initialScriptGzipBytes(bundle: OutputBundle): number {
  const chunks = new Map<string, OutputChunk>();
  for (const item of Object.values(bundle)) {
    if (item.type === 'chunk') chunks.set(item.fileName, item);
  }
  const seen = new Set<string>();
  const pending = [...chunks.values()].filter((c) => c.isEntry).map((c) => c.fileName);
  let bytes = 0;
  while (pending.length > 0) {
    const name = pending.pop()!;
    const chunk = chunks.get(name);
    if (!chunk || seen.has(name)) continue;
    seen.add(name);
    bytes += gzipSync(chunk.code, { level: 9 }).length;
    pending.push(...chunk.imports);
  }
  return bytes;
}
