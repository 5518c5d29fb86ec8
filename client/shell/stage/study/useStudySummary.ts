import { useCallback, useEffect, useState } from 'react';
import { api } from '../../../core/api/api';
import { EventKind } from '../../../core/stream/eventKinds';
import { useLiveRefresh } from '../../../core/stream/useLiveRefresh';
import { EMPTY_STUDY } from '../../hub/studySummary';
import type { StudySummary, StudyTrack } from '../../hub/studySummary';

const STUDY_EVENTS = [EventKind.study];
const STUDY_REFRESH_MS = 120_000;
const TRACKS_FAILED = 'Falha ao carregar as trilhas.';

const failureText = (reason: unknown): string =>
  reason instanceof Error && reason.message !== '' ? reason.message : TRACKS_FAILED;

/**
 * The user's tracks and due review cards while the account may study: loaded at once, on study
 * events, every two minutes and on demand. A failed read keeps what was known and says why.
 */
export function useStudySummary(allowed: boolean): { study: StudySummary; refreshStudy: () => void } {
  const [study, setStudy] = useState<StudySummary>(EMPTY_STUDY);

  const load = useCallback(async () => {
    if (!allowed) return;
    const [tracks, stats] = await Promise.allSettled([api.listStudyTracks(), api.getStudyReviewStats()]);
    setStudy((previous) => ({
      tracks:
        tracks.status === 'fulfilled' && Array.isArray(tracks.value) ? (tracks.value as StudyTrack[]) : previous.tracks,
      reviewDue:
        stats.status === 'fulfilled'
          ? typeof stats.value?.due_today === 'number'
            ? stats.value.due_today
            : 0
          : previous.reviewDue,
      loaded: true,
      error: tracks.status === 'rejected' ? failureText(tracks.reason) : '',
    }));
  }, [allowed]);

  useEffect(() => {
    setStudy(EMPTY_STUDY);
    void load();
  }, [load]);
  useLiveRefresh(load, STUDY_EVENTS, STUDY_REFRESH_MS);

  return { study, refreshStudy: () => void load() };
}
