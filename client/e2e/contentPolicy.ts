import { createHash } from 'node:crypto';
import type { Deployment } from '../build/deployment.ts';

/** SHA-256 of each inline script of a document, as CSP hash sources. */
export function inlineScriptHashes(html: string): string[] {
  return [...html.matchAll(/<script(?![^>]*\bsrc=)[^>]*>([\s\S]*?)<\/script>/g)].map(
    ([, body]) => `'sha256-${createHash('sha256').update(body ?? '').digest('base64')}'`,
  );
}

/** The policy the desktop host sends with the shell document, for an app served from `apiOrigin`'s peer. */
export function contentPolicy(deployment: Deployment, apiOrigin: string, scriptHashes: string[], nonce: string): string {
  const nonceSource = `'nonce-${nonce}'`;
  const directives: [string, string[]][] = [
    ['default-src', ["'self'"]],
    ['script-src', ["'self'", ...scriptHashes, nonceSource]],
    ['style-src', ["'self'", "'unsafe-inline'", nonceSource]],
    ['img-src', ["'self'", 'data:', 'blob:', 'https:']],
    ['font-src', ["'self'", 'data:']],
    ['connect-src', ["'self'", 'ipc:', deployment.ipcFallbackOrigin, deployment.webAppOrigin, apiOrigin]],
    ['media-src', ["'self'", 'blob:', deployment.webAppOrigin, apiOrigin]],
    ['frame-src', ["'self'", 'about:']],
    ['object-src', ["'none'"]],
    ['base-uri', ["'self'"]],
  ];
  return directives.map(([name, sources]) => `${name} ${sources.join(' ')}`).join('; ');
}
