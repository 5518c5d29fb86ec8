import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../../core/api/api';
import type { Board } from '../../../core/api/areas/board';
import type { DailyActivity, DailyChallenge, GameProfile, Quest } from '../../../core/game/gameRecords';
import { EventKind } from '../../../core/stream/eventKinds';
import { useLiveRefresh } from '../../../core/stream/useLiveRefresh';
import type { DayData } from './dayGuidance';
import { localDay } from './dayGuidance';

export interface DayState extends DayData {
  profile?: GameProfile;
  daily?: DailyActivity;
  challenge?: DailyChallenge;
  boardFailed: boolean;
  loading: boolean;
}

const REFRESH_KINDS = [
  EventKind.card,
  EventKind.sprint,
  EventKind.pomodoro,
  EventKind.study,
  EventKind.quest,
  EventKind.daily,
  EventKind.exp,
  EventKind.level,
  EventKind.stamina,
  EventKind.penalty,
];

/** The value of a read, or undefined when it failed: each read fails alone. */
const settle = <T,>(read: Promise<T>): Promise<T | undefined> =>
  read.catch((error: unknown) => {
    console.warn('guidance: a read failed', error);
    return undefined;
  });

const numberOr = (value: unknown): number | undefined => (typeof value === 'number' && Number.isFinite(value) ? value : undefined);

/**
 * The day's data for the Núcleo, all reads started together; a read that fails or does not exist
 * yet only removes what depends on it. Kept current through the stream.
 */
export function useDayData(studyOn: boolean): DayState {
  const [state, setState] = useState<DayState>({ boardFailed: false, loading: true });
  const loads = useRef(0);

  const load = useCallback(async () => {
    const run = ++loads.current;
    const [profile, daily, challenge, board, review, tracks, quests] = await Promise.all([
      settle(api.getGameProfile()),
      settle(api.getDailyActivity(localDay(new Date()))),
      settle(api.getDesafio()),
      api.getBoard().then(
        (value): Board | null => value,
        () => null,
      ),
      studyOn ? settle(api.getStudyReviewStats()) : undefined,
      studyOn ? settle(api.listStudyTracks()) : undefined,
      settle(api.listQuests('ACTIVE')),
    ]);
    if (run !== loads.current) return;
    let shownChallenge = challenge;
    let shownProfile = profile;
    if (challenge?.concluido === true && challenge.recompensa_reivindicada === false) {
      const claimed = await settle(api.reivindicarDesafio());
      if (claimed) {
        shownChallenge = claimed;
        shownProfile = (await settle(api.getGameProfile())) ?? profile;
      }
    }
    if (run !== loads.current) return;
    setState({
      profile: shownProfile ?? undefined,
      daily: daily ?? undefined,
      challenge: shownChallenge ?? undefined,
      board: board ?? undefined,
      boardFailed: board === null,
      reviewDueToday: numberOr(review?.due_today),
      tracks: Array.isArray(tracks) ? (tracks as DayData['tracks']) : undefined,
      quests: Array.isArray(quests) ? (quests as Quest[]) : undefined,
      loading: false,
    });
  }, [studyOn]);

  useEffect(() => {
    void load();
    // Once per showing: the server settles the days that passed, then the view reads again.
    api.synchronise().then(
      () => void load(),
      () => undefined,
    );
  }, [load]);
  useLiveRefresh(load, REFRESH_KINDS);

  return state;
}
