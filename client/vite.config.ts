import react from '@vitejs/plugin-react';
import { defineConfig } from 'vite';
import { createBuildRecord } from './build/buildRecord.ts';
import { CSP_NONCE_PLACEHOLDER } from './build/cspNonce.ts';
import { clientDefines } from './build/defines.ts';
import { buildApiOrigin, clientRoot, readDeployment, repoRoot } from './build/deployment.ts';
import { layersPlugin } from './build/layers.ts';
import { shellDocumentPlugin } from './build/shellDocumentPlugin.ts';

export default defineConfig(() => {
  const deployment = readDeployment();
  const record = createBuildRecord(deployment.version, repoRoot);
  return {
    root: clientRoot,
    base: '/',
    publicDir: 'assets/public',
    define: clientDefines(record, buildApiOrigin(deployment), deployment.downloadPage),
    html: { cspNonce: CSP_NONCE_PLACEHOLDER },
    plugins: [layersPlugin(clientRoot), react(), shellDocumentPlugin(record)],
    build: {
      outDir: 'dist',
      emptyOutDir: true,
      assetsDir: 'assets',
      target: 'es2022',
      modulePreload: { polyfill: false },
      sourcemap: false,
    },
  };
});
