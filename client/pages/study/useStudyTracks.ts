import { useCallback, useRef, useState } from 'react';
import { api } from '../../core/api/api';
import type { StudyTrackRecord } from '../../core/api/areas/study';
import { errorText } from '../../core/api/apiError';
import { DEFAULT_LEVEL_LABELS } from './studyRules';
import { StudyTexts } from './studyTexts';

const isTrack = (value: unknown): value is StudyTrackRecord =>
  typeof value === 'object' && value !== null && (typeof (value as { id?: unknown }).id === 'string' || typeof (value as { id?: unknown }).id === 'number');

export interface StudyTracks {
  tracks: StudyTrackRecord[];
  /** True once a load of the list ended. */
  loaded: boolean;
  error: string;
  labels: Readonly<Record<string, string>>;
}

/** The user's tracks and the level labels; a failed read keeps the tracks shown and tells why. */
export function useStudyTracks() {
  const [state, setState] = useState<StudyTracks>({ tracks: [], loaded: false, error: '', labels: DEFAULT_LEVEL_LABELS });
  const ticket = useRef(0);

  /** Reloads the list; answers the fresh list, or null when it failed or a newer load overtook it. */
  const loadTracks = useCallback(async (): Promise<StudyTrackRecord[] | null> => {
    const mine = ++ticket.current;
    try {
      const answer = await api.listStudyTracks();
      const tracks = Array.isArray(answer) ? answer.filter(isTrack) : [];
      if (mine !== ticket.current) return null;
      setState((current) => ({ ...current, tracks, loaded: true, error: '' }));
      return tracks;
    } catch (error) {
      if (mine === ticket.current) {
        setState((current) => ({ ...current, loaded: true, error: errorText(error) || StudyTexts.tracksFailed }));
      }
      return null;
    }
  }, []);

  const loadLabels = useCallback(async () => {
    try {
      const answer = await api.getStudyLevels();
      const labels = answer?.labels;
      if (labels && typeof labels === 'object') setState((current) => ({ ...current, labels: { ...labels } }));
    } catch {
      // The built-in labels stand.
    }
  }, []);

  return { ...state, loadTracks, loadLabels };
}
