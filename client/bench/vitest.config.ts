import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';

/** Measurements of the production bundle in Chromium against a running tevra-server; they print figures and assert nothing about time. */
export default defineConfig({
  root: fileURLToPath(new URL('..', import.meta.url)),
  test: {
    include: ['bench/**/*.measure.ts'],
    environment: 'node',
    globalSetup: ['e2e/globalSetup.ts'],
    fileParallelism: false,
    testTimeout: 300_000,
    hookTimeout: 60_000,
  },
});
