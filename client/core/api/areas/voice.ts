import { apiRequest } from '../apiRequest';

export interface Transcription {
  text?: string;
}

const TRANSCRIBE_PATH = '/voice/transcribe';
const AUDIO_FIELD = 'audio';
const AUDIO_FILE_NAME = 'voice';

export const voiceApi = {
  /** Sends a recording (its own media type, file name "voice") for the server to turn into text. */
  transcribeVoice: (recording: Blob, signal?: AbortSignal) => {
    const form = new FormData();
    form.append(AUDIO_FIELD, recording, AUDIO_FILE_NAME);
    return apiRequest<Transcription>(TRANSCRIBE_PATH, { method: 'POST', body: form, signal });
  },
};
