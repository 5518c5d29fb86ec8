import { readFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

/** The deployment settings shared by the host, the server and this client. */
export interface Deployment {
  productName: string;
  version: string;
  appId: string;
  scheme: string;
  appOrigin: string;
  apiOrigin: string;
  webAppOrigin: string;
  ipcFallbackOrigin: string;
  serverPort: number;
  /** Where a user downloads the app by hand. */
  downloadPage: string;
}

export const repoRoot = fileURLToPath(new URL('../..', import.meta.url));
export const clientRoot = fileURLToPath(new URL('..', import.meta.url));

export function readDeployment(): Deployment {
  const path = fileURLToPath(new URL('../../config/deployment.json', import.meta.url));
  return JSON.parse(readFileSync(path, 'utf8')) as Deployment;
}

/** The API origin compiled into the bundle: the environment overrides the shared setting. */
export function buildApiOrigin(deployment: Deployment, env: NodeJS.ProcessEnv = process.env): string {
  return env.TEVRA_API_ORIGIN || deployment.apiOrigin;
}
