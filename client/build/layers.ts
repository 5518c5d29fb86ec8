import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';

/**
 * The one-way rule between the client's folders: `core` stands on nothing of `shell` or `pages`,
 * and pages never reach into one another. Paths are relative to the client root.
 */
export function layerViolation(from: string, to: string): string | null {
  const [fromTop, fromPage] = from.split('/');
  const [toTop, toPage] = to.split('/');
  if (fromTop === 'core' && (toTop === 'shell' || toTop === 'pages')) return `${from} imports ${to}`;
  if (fromTop === 'pages' && toTop === 'pages' && fromPage !== toPage) return `${from} imports ${to}`;
  return null;
}

const IMPORT_SPECIFIER = /(?:\bfrom\s*|\bimport\s*\(\s*|\bimport\s+)['"]([^'"]+)['"]/g;

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return sourceFiles(path);
    return /\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

/** Every import in `folders` that breaks the rule. */
export function layerViolations(clientRoot: string, folders: string[]): string[] {
  const violations: string[] = [];
  for (const file of folders.flatMap((folder) => sourceFiles(join(clientRoot, folder)))) {
    for (const [, specifier] of readFileSync(file, 'utf8').matchAll(IMPORT_SPECIFIER)) {
      if (!specifier?.startsWith('.')) continue;
      const target = relative(clientRoot, resolve(dirname(file), specifier));
      const violation = layerViolation(relative(clientRoot, file), target);
      if (violation) violations.push(violation);
    }
  }
  return violations;
}
