import { execFileSync } from 'node:child_process';
import type { BuildRecord } from '../core/config/build.ts';

function git(args: string[], cwd: string): string {
  return execFileSync('git', args, { cwd, encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore'] }).trim();
}

/** The commit the build comes from, marked "-local" when the work tree has changes on top of it. */
export function sourceRevision(cwd: string): string {
  try {
    const head = git(['rev-parse', 'HEAD'], cwd);
    const changed = git(['status', '--porcelain'], cwd) !== '';
    return changed ? `${head}-local` : head;
  } catch {
    return 'unknown';
  }
}

export function createBuildRecord(version: string, cwd: string, now = new Date()): BuildRecord {
  return { version, revision: sourceRevision(cwd), builtAt: now.toISOString() };
}
