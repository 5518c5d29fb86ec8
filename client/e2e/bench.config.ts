import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vitest/config';

/** Measurements of the production bundle in Chromium; run on demand, never as part of the tests. */
export default defineConfig({
  root: fileURLToPath(new URL('..', import.meta.url)),
  test: {
    include: ['e2e/**/*.bench.ts'],
    environment: 'node',
    globalSetup: ['e2e/globalSetup.ts'],
    fileParallelism: false,
    testTimeout: 180_000,
    hookTimeout: 60_000,
  },
});
