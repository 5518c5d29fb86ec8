import react from '@vitejs/plugin-react';
import { fileURLToPath } from 'node:url';
import { build } from 'vite';
import { CSP_NONCE_PLACEHOLDER } from '../../build/cspNonce.ts';

const pageRoot = fileURLToPath(new URL('.', import.meta.url));

/**
 * Builds the study text page like the app: production React, and scripts and styles that carry
 * the nonce the server writes in. The test runner's NODE_ENV of "test" would give development
 * React, so the build runs with "production" and the runner's value comes back afterwards.
 */
export async function buildStudyTextPage(outDir: string): Promise<void> {
  const runnerMode = process.env.NODE_ENV;
  process.env.NODE_ENV = 'production';
  try {
    await build({
      configFile: false,
      root: pageRoot,
      base: '/',
      mode: 'production',
      logLevel: 'error',
      plugins: [react()],
      html: { cspNonce: CSP_NONCE_PLACEHOLDER },
      build: { outDir, emptyOutDir: true, target: 'es2022', modulePreload: { polyfill: false }, chunkSizeWarningLimit: 2000 },
    });
  } finally {
    process.env.NODE_ENV = runnerMode;
  }
}
