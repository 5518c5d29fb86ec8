import { randomBytes } from 'node:crypto';
import { existsSync, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import type { AddressInfo } from 'node:net';
import { extname, join, normalize, sep } from 'node:path';
import { CSP_NONCE_PLACEHOLDER } from '../build/cspNonce.ts';
import type { Deployment } from '../build/deployment.ts';
import { contentPolicy, inlineScriptHashes } from './contentPolicy.ts';

const CONTENT_TYPES: Record<string, string> = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.woff2': 'font/woff2',
  '.woff': 'font/woff',
  '.ttf': 'font/ttf',
};

export interface StaticServer {
  origin: string;
  /** Names the API origin the content policy lets the page connect to. */
  setApiOrigin(origin: string): void;
  stop(): Promise<void>;
}

/**
 * Serves the production bundle the way the desktop host does: unknown paths answer the shell
 * document, and the document goes out with the host's content policy and a fresh nonce.
 */
export async function startStaticServer(distDir: string, deployment: Deployment): Promise<StaticServer> {
  const shellPath = join(distDir, 'index.html');
  if (!existsSync(shellPath)) throw new Error(`${shellPath} does not exist: build the client first (npm run build)`);
  const shellDocument = readFileSync(shellPath, 'utf8');
  const scriptHashes = inlineScriptHashes(shellDocument);
  let apiOrigin = deployment.apiOrigin;

  const server = createServer((request, response) => {
    const path = normalize(decodeURIComponent(new URL(request.url ?? '/', 'http://x').pathname));
    const file = join(distDir, path);
    const isAsset = file.startsWith(distDir + sep) && existsSync(file) && statSync(file).isFile();
    if (isAsset && extname(file) !== '.html') {
      response.writeHead(200, { 'Content-Type': CONTENT_TYPES[extname(file)] ?? 'application/octet-stream' });
      response.end(readFileSync(file));
      return;
    }
    const nonce = randomBytes(18).toString('base64');
    response.writeHead(200, {
      'Content-Type': CONTENT_TYPES['.html'],
      'Content-Security-Policy': contentPolicy(deployment, apiOrigin, scriptHashes, nonce),
      'Cache-Control': 'no-store',
    });
    response.end(shellDocument.replaceAll(CSP_NONCE_PLACEHOLDER, nonce));
  });

  await new Promise<void>((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address() as AddressInfo;
  return {
    origin: `http://127.0.0.1:${port}`,
    setApiOrigin(origin) {
      apiOrigin = origin;
    },
    stop: () =>
      new Promise<void>((resolve) => {
        server.closeAllConnections();
        server.close(() => resolve());
      }),
  };
}
