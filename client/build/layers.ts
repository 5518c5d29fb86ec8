import { readdirSync, readFileSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import type { Plugin } from 'vite';

/** The hub's geometry and rules: pure code that both the 3D scene and the stage stand on. */
const HUB_KERNEL = 'shell/hub';
/** What the hub kernel may import besides itself and `core`. */
const KERNEL_SHELL_IMPORTS = ['shell/root/modules'];
/** Packages that would make the hub kernel more than plain data and arithmetic. */
const KERNEL_FORBIDDEN_PACKAGES = ['react', 'react-dom', 'three'];

/** Folders that must not import the other: [lower, higher]. */
const SHELL_ORDER: readonly (readonly [string, string])[] = [
  ['shell/scene', 'shell/stage'],
  ['shell/stage', 'shell/home'],
];

const within = (path: string, folder: string) => path === folder || path.startsWith(`${folder}/`);

/**
 * The one-way rules between the client's folders: `core` stands on nothing of `shell` or `pages`;
 * pages never reach into one another; inside the shell, the hub kernel imports only itself, `core`
 * and the module rules, the scene never imports the stage and the stage never imports the home
 * view (it is handed in). Paths are relative to the client root.
 */
export function layerViolation(from: string, to: string): string | null {
  const [fromTop, fromPage] = from.split('/');
  const [toTop, toPage] = to.split('/');
  const broken = `${from} imports ${to}`;
  if (fromTop === 'core' && (toTop === 'shell' || toTop === 'pages')) return broken;
  if (fromTop === 'pages' && toTop === 'pages' && fromPage !== toPage) return broken;
  if (within(from, HUB_KERNEL) && toTop !== 'core' && !within(to, HUB_KERNEL)) {
    if (!KERNEL_SHELL_IMPORTS.some((allowed) => within(to, allowed))) return broken;
  }
  if (SHELL_ORDER.some(([lower, higher]) => within(from, lower) && within(to, higher))) return broken;
  return null;
}

/** The rule for a package import: the hub kernel stays free of views and rendering. */
export function packageViolation(from: string, specifier: string): string | null {
  const name = specifier.startsWith('@') ? specifier.split('/', 2).join('/') : specifier.split('/', 1)[0];
  return within(from, HUB_KERNEL) && KERNEL_FORBIDDEN_PACKAGES.includes(name ?? '') ? `${from} imports ${specifier}` : null;
}

const IMPORT_SPECIFIER = /(?:\bfrom\s*|\bimport\s*\(\s*|\bimport\s+)['"]([^'"]+)['"]/g;

function sourceFiles(dir: string): string[] {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    if (entry.isDirectory()) return sourceFiles(path);
    return /\.tsx?$/.test(entry.name) ? [path] : [];
  });
}

/** Every import in `folders` that breaks the rules. */
export function layerViolations(clientRoot: string, folders: string[]): string[] {
  const violations: string[] = [];
  for (const file of folders.flatMap((folder) => sourceFiles(join(clientRoot, folder)))) {
    const from = relative(clientRoot, file);
    for (const [, specifier] of readFileSync(file, 'utf8').matchAll(IMPORT_SPECIFIER)) {
      if (!specifier) continue;
      const violation = specifier.startsWith('.')
        ? layerViolation(from, relative(clientRoot, resolve(dirname(file), specifier)))
        : packageViolation(from, specifier);
      if (violation) violations.push(violation);
    }
  }
  return violations;
}

/** The folders whose imports the rules hold for. */
export const LAYERED_FOLDERS = ['core', 'shell', 'pages'];

/** Fails the build, before anything is bundled, when an import breaks the rules. */
export function layersPlugin(clientRoot: string): Plugin {
  return {
    name: 'tevra-layers',
    buildStart() {
      const violations = layerViolations(clientRoot, LAYERED_FOLDERS);
      if (violations.length > 0) this.error(`Imports that break the client's layers:\n${violations.join('\n')}`);
    },
  };
}
