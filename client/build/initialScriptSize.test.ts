// @vitest-environment node
import { gzipSync } from 'node:zlib';
import type { Rollup } from 'vite';
import { describe, expect, it } from 'vitest';
import { initialScriptGzipBytes } from './initialScriptSize';

function chunk(fileName: string, code: string, isEntry: boolean, imports: string[] = []) {
  return { type: 'chunk', fileName, code, isEntry, imports } as unknown as Rollup.OutputChunk;
}

const gz = (code: string) => gzipSync(code, { level: 9 }).length;

describe('initialScriptGzipBytes', () => {
  it('counts the entry and what it imports statically, once each, and leaves lazy chunks out', () => {
    const entry = 'import "./react.js"; import "./shared.js"; '.repeat(20);
    const react = 'export const react = 1;'.repeat(50);
    const shared = 'import "./react.js"; export const shared = 2;'.repeat(10);
    const lazy = 'export const page = 3;'.repeat(400);
    const bundle = {
      'index.js': chunk('index.js', entry, true, ['react.js', 'shared.js']),
      'react.js': chunk('react.js', react, false),
      'shared.js': chunk('shared.js', shared, false, ['react.js']),
      'page.js': chunk('page.js', lazy, false, ['shared.js']),
      'index.css': { type: 'asset', fileName: 'index.css', source: 'body{}' },
    } as unknown as Rollup.OutputBundle;
    expect(initialScriptGzipBytes(bundle)).toBe(gz(entry) + gz(react) + gz(shared));
  });
});
