import { apiBaseUrl } from '../../core/config/api';
import { directHeaders } from './agentRun';

const SPEECH_PATH = '/chat/tts';

/** The spoken audio of a text, from the server's speech synthesis. */
export async function fetchSpeech(text: string): Promise<Blob> {
  const response = await fetch(`${apiBaseUrl()}${SPEECH_PATH}`, {
    method: 'POST',
    headers: directHeaders(),
    body: JSON.stringify({ text }),
  });
  if (!response.ok) {
    let detail: unknown;
    try {
      detail = ((await response.json()) as { detail?: unknown } | null)?.detail;
    } catch {
      detail = undefined;
    }
    throw new Error(typeof detail === 'string' && detail !== '' ? detail : `TTS HTTP ${response.status}`);
  }
  return response.blob();
}
