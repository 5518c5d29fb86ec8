import { spawn } from 'node:child_process';
import type { ChildProcess } from 'node:child_process';
import { existsSync } from 'node:fs';
import { createInterface } from 'node:readline';

const READY_LINE = /^tevra-server listening on (http:\/\/\S+)/;
const START_TIMEOUT_MS = 15_000;
const STOP_TIMEOUT_MS = 5_000;

export interface ApiServer {
  origin: string;
  stop(): Promise<void>;
}

function stopProcess(child: ChildProcess): Promise<void> {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    const force = setTimeout(() => child.kill('SIGKILL'), STOP_TIMEOUT_MS);
    child.once('exit', () => {
      clearTimeout(force);
      resolve();
    });
    child.kill('SIGTERM');
  });
}

/**
 * Starts a real tevra-server on a free loopback port with its own data directory, with the routes
 * that let tests publish stream events.
 */
export async function startApiServer(binary: string, dataDir: string, allowOrigin: string): Promise<ApiServer> {
  if (!existsSync(binary)) {
    throw new Error(`${binary} does not exist: build the server first (scripts/build.sh)`);
  }
  const args = ['--port', '0', '--data-dir', dataDir, '--allow-origin', allowOrigin, '--enable-test-routes'];
  const child = spawn(binary, args, {
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  const killOnExit = () => child.kill('SIGKILL');
  process.once('exit', killOnExit);

  let stderr = '';
  child.stderr!.on('data', (chunk: Buffer) => (stderr += chunk.toString()));

  try {
    const origin = await new Promise<string>((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`tevra-server did not start in time:\n${stderr}`)), START_TIMEOUT_MS);
      createInterface({ input: child.stdout! }).on('line', (line) => {
        const ready = READY_LINE.exec(line);
        if (ready?.[1]) {
          clearTimeout(timer);
          resolve(ready[1]);
        }
      });
      child.once('exit', (code, signal) => {
        clearTimeout(timer);
        reject(new Error(`tevra-server ended before it was ready (${code ?? signal}):\n${stderr}`));
      });
      child.once('error', reject);
    });
    return {
      origin,
      async stop() {
        await stopProcess(child);
        process.removeListener('exit', killOnExit);
      },
    };
  } catch (error) {
    await stopProcess(child);
    process.removeListener('exit', killOnExit);
    throw error;
  }
}
