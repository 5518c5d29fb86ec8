import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../core/api/api';
import { errorText } from '../../core/api/apiError';
import { AppStorage } from '../../core/storage/appStorage';
import { VOICE_KEY, VOICE_RATE_KEY } from './architectKeys';
import { RATE_STEP, steppedRate, storedRate } from './speechRate';

const VOICE_OFF = '0';
const VOICE_ON = '1';
const NO_AUDIO_MESSAGE = 'TTS sem áudio';
const speechFailure = (status: number) => `TTS HTTP ${status}`;

export interface Speech {
  /** The server can speak: the controls are shown. */
  available: boolean;
  on: boolean;
  rate: number;
  /** The message whose audio is playing, or null. */
  playing: string | null;
  toggle(): void;
  slower(): void;
  faster(): void;
  /** Plays a message's audio, or stops it when it is the one playing. */
  speak(messageId: string, text: string): void;
}

function store(key: string, value: string): void {
  try {
    AppStorage.setItem(key, value);
  } catch {
    // The setting holds for this page; it simply is not remembered.
  }
}

/**
 * Answers read aloud through the server's speech synthesis. Each message's audio is fetched once
 * and kept for the page's lifetime; failures are logged, never shown.
 */
export function useSpeech(): Speech {
  const [available, setAvailable] = useState(false);
  const [on, setOn] = useState(() => AppStorage.getItem(VOICE_KEY) !== VOICE_OFF);
  const [rate, setRate] = useState(() => storedRate(AppStorage.getItem(VOICE_RATE_KEY)));
  const [playing, setPlayingState] = useState<string | null>(null);
  const playingId = useRef<string | null>(null);
  const setPlaying = useCallback((id: string | null) => {
    playingId.current = id;
    setPlayingState(id);
  }, []);
  const audio = useRef<HTMLAudioElement | null>(null);
  const audioUrls = useRef(new Map<string, string>());
  const latestRate = useRef(rate);
  latestRate.current = rate;

  useEffect(() => {
    let live = true;
    api.ttsStatus().then(
      (status) => live && setAvailable(status?.enabled === true),
      () => undefined,
    );
    const urls = audioUrls.current;
    return () => {
      live = false;
      audio.current?.pause();
      urls.forEach((url) => URL.revokeObjectURL(url));
      urls.clear();
    };
  }, []);

  const stop = useCallback(() => {
    audio.current?.pause();
    audio.current = null;
    setPlaying(null);
  }, [setPlaying]);

  const speak = useCallback(
    (messageId: string, text: string) => {
      if (playingId.current === messageId) {
        stop();
        return;
      }
      stop();
      setPlaying(messageId);
      const play = async () => {
        let url = audioUrls.current.get(messageId);
        if (url === undefined) {
          const spoken = await api.speechAudio(text);
          if (spoken === null) throw new Error(NO_AUDIO_MESSAGE);
          url = URL.createObjectURL(spoken);
          audioUrls.current.set(messageId, url);
        }
        const player = new Audio(url);
        player.playbackRate = latestRate.current;
        player.preservesPitch = true;
        if (playingId.current !== messageId) return;
        audio.current = player;
        const done = () => {
          if (audio.current !== player) return;
          audio.current = null;
          setPlaying(null);
        };
        player.addEventListener('ended', done);
        player.addEventListener('error', done);
        await player.play();
      };
      play().catch((error: unknown) => {
        console.warn('TTS falhou:', errorText(error, speechFailure));
        if (playingId.current === messageId) setPlaying(null);
      });
    },
    [stop, setPlaying],
  );

  const toggle = useCallback(() => {
    setOn((current) => {
      store(VOICE_KEY, current ? VOICE_OFF : VOICE_ON);
      return !current;
    });
    if (on) stop();
  }, [on, stop]);

  const changeRate = useCallback((step: number) => {
    setRate((current) => {
      const next = steppedRate(current, step);
      store(VOICE_RATE_KEY, String(next));
      if (audio.current) audio.current.playbackRate = next;
      return next;
    });
  }, []);

  return {
    available,
    on,
    rate,
    playing,
    toggle,
    slower: useCallback(() => changeRate(-RATE_STEP), [changeRate]),
    faster: useCallback(() => changeRate(RATE_STEP), [changeRate]),
    speak,
  };
}
