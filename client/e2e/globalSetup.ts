import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { TestProject } from 'vitest/node';
import { clientRoot, readDeployment, repoRoot } from '../build/deployment.ts';
import { startApiServer } from './apiServer.ts';
import { startStaticServer } from './staticServer.ts';

declare module 'vitest' {
  export interface ProvidedContext {
    /** Where the bundle is served, as the page's origin. */
    appOrigin: string;
    /** The running tevra-server. */
    apiOrigin: string;
    /** A fresh directory for this run; removed afterwards. */
    scratchDir: string;
  }
}

/** The server under test: the repository's build, unless TEVRA_SERVER_BINARY names another one. */
function serverBinary(): string {
  return process.env.TEVRA_SERVER_BINARY || join(repoRoot, 'build/server/tevra-server');
}

/** The bundle under test: client/dist, unless TEVRA_CLIENT_DIST names another build. */
function bundleDir(): string {
  return process.env.TEVRA_CLIENT_DIST || join(clientRoot, 'dist');
}

/** Serves the bundle and starts tevra-server for the run; everything stops and goes when the run ends. */
export default async function setup(project: TestProject): Promise<() => Promise<void>> {
  const scratchDir = mkdtempSync(join(tmpdir(), 'tevra-e2e-'));
  const dataDir = join(scratchDir, 'server-data');
  mkdirSync(dataDir);
  const stops: (() => Promise<void>)[] = [];
  const teardown = async () => {
    for (const stop of stops.reverse()) await stop();
    rmSync(scratchDir, { recursive: true, force: true });
  };
  try {
    const app = await startStaticServer(bundleDir(), readDeployment());
    stops.push(app.stop);
    const api = await startApiServer(serverBinary(), dataDir, app.origin);
    stops.push(api.stop);
    app.setApiOrigin(api.origin);
    project.provide('appOrigin', app.origin);
    project.provide('apiOrigin', api.origin);
    project.provide('scratchDir', scratchDir);
    return teardown;
  } catch (error) {
    await teardown();
    throw error;
  }
}
