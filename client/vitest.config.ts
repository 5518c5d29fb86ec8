import react from '@vitejs/plugin-react';
import { defineConfig } from 'vitest/config';
import { createBuildRecord } from './build/buildRecord.ts';
import { clientDefines } from './build/defines.ts';
import { readDeployment, repoRoot } from './build/deployment.ts';

const deployment = readDeployment();

export default defineConfig({
  plugins: [react()],
  define: clientDefines(createBuildRecord(deployment.version, repoRoot), deployment.apiOrigin, deployment.downloadPage),
  test: {
    environment: 'jsdom',
    include: ['{core,shell,pages,build}/**/*.test.{ts,tsx}'],
    restoreMocks: true,
    unstubGlobals: true,
  },
});
