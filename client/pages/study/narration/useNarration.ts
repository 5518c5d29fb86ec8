import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../../core/api/api';
import { ApiError, errorText } from '../../../core/api/apiError';
import type { NarrationRecord, NarrationStatus } from '../../../core/api/areas/review';
import { NarrationTexts } from './narrationTexts';
import { pollDelay, readResume, resumeKey, saveResume, seekTarget } from './narrationResume';

const FIRST_POLL_MS = 2000;
const SAVE_EVERY_MS = 5000;
/** Refusals that end polling: the narration or the session is gone, or the answer was voided. */
const FINAL_POLL_STATUSES = new Set([401, 403, 404, 499]);

export function inProgress(status: NarrationStatus | null | undefined): boolean {
  return status === 'QUEUED' || status === 'SCRIPTING' || status === 'SYNTHESIZING';
}

function isAbort(error: unknown): boolean {
  return (error as { name?: unknown } | null)?.name === 'AbortError';
}

/**
 * One lesson's narration: its record, preparing it, following its progress, and playing its
 * chapters with the place kept on the device. `lessonKey` changes whenever the lesson does.
 */
export function useNarration(lessonId: string, lessonKey: string, userId: string | null) {
  const [record, setRecord] = useState<NarrationRecord | null>(null);
  const [loading, setLoading] = useState(true);
  const [preparing, setPreparing] = useState(false);
  const [error, setError] = useState('');
  const [chapter, setChapter] = useState(0);
  const [rate, setRate] = useState(1);
  const [audioUrl, setAudioUrl] = useState<string | null>(null);
  const [chapterLoading, setChapterLoading] = useState(false);
  const [notice, setNotice] = useState('');

  const audio = useRef<HTMLAudioElement | null>(null);
  const urls = useRef(new Map<string, string>());
  const requests = useRef(0);
  const aborter = useRef(new AbortController());
  const pendingSeek = useRef<number | null>(null);
  const autoplayNext = useRef(false);
  const lastSave = useRef(0);
  const loadedChapter = useRef(0);

  const key = resumeKey(userId, lessonId, record?.operation_id ?? null);

  const load = useCallback(async () => {
    const request = ++requests.current;
    setLoading(true);
    setRecord(null);
    setError('');
    setPreparing(false);
    setChapter(0);
    setAudioUrl(null);
    setNotice('');
    try {
      const found = await api.getStudyNarration(lessonId, aborter.current.signal);
      if (request !== requests.current || found === null) return;
      if (found.status === 'READY') {
        const point = readResume(resumeKey(userId, lessonId, found.operation_id), found.chapters.length);
        setChapter(point.part);
        pendingSeek.current = point.seconds;
        setRate(point.rate);
      }
      setRecord(found);
    } catch (failure) {
      if (request === requests.current && !isAbort(failure)) setError(errorText(failure));
    } finally {
      if (request === requests.current) setLoading(false);
    }
  }, [lessonId, userId]);

  // A new lesson starts from scratch; leaving it stops everything it started.
  useEffect(() => {
    aborter.current = new AbortController();
    const cache = urls.current;
    const player = audio.current;
    void load();
    return () => {
      aborter.current.abort();
      requests.current += 1;
      player?.pause();
      audio.current?.pause();
      cache.forEach((url) => URL.revokeObjectURL(url));
      cache.clear();
    };
  }, [load, lessonKey]);

  // Progress: 2 s after each in-progress answer; failures back off up to 15 s.
  useEffect(() => {
    if (record === null || !inProgress(record.status)) return;
    let stopped = false;
    let failures = 0;
    let timer: ReturnType<typeof setTimeout>;
    const poll = async () => {
      const request = requests.current;
      try {
        const found = await api.getStudyNarration(lessonId, aborter.current.signal);
        if (stopped || request !== requests.current) return;
        setError('');
        setRecord(found);
      } catch (failure) {
        if (stopped || isAbort(failure)) return;
        if (failure instanceof ApiError && FINAL_POLL_STATUSES.has(failure.status)) {
          setRecord(null);
          setError(errorText(failure));
          return;
        }
        failures += 1;
        setError(NarrationTexts.connectionLost);
        timer = setTimeout(() => void poll(), pollDelay(failures));
      }
    };
    timer = setTimeout(() => void poll(), FIRST_POLL_MS);
    return () => {
      stopped = true;
      clearTimeout(timer);
    };
  }, [record, lessonId]);

  const prepare = useCallback(async () => {
    if (preparing || inProgress(record?.status)) return;
    const request = requests.current;
    setPreparing(true);
    setError('');
    try {
      const started = await api.prepareStudyNarration(lessonId, aborter.current.signal);
      if (request === requests.current && started !== null) setRecord(started);
    } catch (failure) {
      if (!isAbort(failure)) setError(errorText(failure));
    } finally {
      setPreparing(false);
    }
  }, [preparing, record?.status, lessonId]);

  // The chosen chapter's audio, fetched once per narration and chapter.
  const operationId = record?.status === 'READY' ? record.operation_id : null;
  useEffect(() => {
    if (operationId === null) return;
    let current = true;
    setAudioUrl(null);
    setChapterLoading(true);
    const cacheKey = `${operationId}/${chapter}`;
    const cached = urls.current.get(cacheKey);
    if (cached !== undefined) {
      setAudioUrl(cached);
      setChapterLoading(false);
      return;
    }
    api
      .getStudyNarrationAudio(lessonId, operationId, chapter, aborter.current.signal)
      .then((blob) => {
        if (!current || blob === null) return;
        const url = URL.createObjectURL(blob);
        urls.current.set(cacheKey, url);
        setAudioUrl(url);
      })
      .catch((failure) => {
        if (current && !isAbort(failure)) setError(errorText(failure));
      })
      .finally(() => {
        if (current) setChapterLoading(false);
      });
    return () => {
      current = false;
    };
  }, [operationId, chapter, lessonId]);

  useEffect(() => {
    const player = audio.current;
    if (player === null) return;
    player.playbackRate = rate;
    player.preservesPitch = true;
  }, [rate, audioUrl]);

  const save = useCallback(() => {
    const player = audio.current;
    if (player === null) return;
    lastSave.current = Date.now();
    saveResume(key, { part: loadedChapter.current, seconds: player.currentTime, rate });
  }, [key, rate]);

  const onLoadedMetadata = useCallback(() => {
    const player = audio.current;
    if (player === null) return;
    loadedChapter.current = chapter;
    player.playbackRate = rate;
    if (Number.isFinite(player.duration)) player.currentTime = seekTarget(pendingSeek.current ?? 0, player.duration);
    pendingSeek.current = null;
    if (autoplayNext.current) {
      autoplayNext.current = false;
      player.play().catch(() => setNotice(NarrationTexts.tapToContinue));
    }
  }, [chapter, rate]);

  const onTimeUpdate = useCallback(() => {
    if (Date.now() - lastSave.current >= SAVE_EVERY_MS) save();
  }, [save]);

  const selectChapter = useCallback((next: number) => {
    audio.current?.pause();
    pendingSeek.current = null;
    setNotice('');
    setChapter(next);
  }, []);

  const onEnded = useCallback(() => {
    save();
    if (record !== null && chapter + 1 < record.chapters.length) {
      autoplayNext.current = true;
      setChapter(chapter + 1);
    }
  }, [save, record, chapter]);

  const onPlaybackError = useCallback(() => {
    if (audioUrl !== null) setError(NarrationTexts.playbackFailed);
  }, [audioUrl]);

  const reload = useCallback(() => {
    const cacheKey = `${operationId}/${chapter}`;
    const url = urls.current.get(cacheKey);
    if (url !== undefined) URL.revokeObjectURL(url);
    urls.current.delete(cacheKey);
    void load();
  }, [operationId, chapter, load]);

  return {
    record,
    loading,
    preparing,
    error,
    chapter,
    rate,
    audioUrl,
    chapterLoading,
    notice,
    audio,
    prepare,
    setRate,
    selectChapter,
    reload,
    handlers: { onLoadedMetadata, onTimeUpdate, onPause: save, onEnded, onError: onPlaybackError },
  };
}
