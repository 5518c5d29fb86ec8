import { useCallback, useEffect, useRef, useState } from 'react';
import { api } from '../../core/api/api';
import type { DailyActivity, DailyChallenge, EventRecord, GameProfile, Penalty } from '../../core/game/gameRecords';
import { localDay } from './journeyRules';

export interface Standing {
  loading: boolean;
  profileFailed: boolean;
  profile: GameProfile | null;
  penalties: Penalty[];
  daily: DailyActivity | null;
  challenge: DailyChallenge | null;
}

const settle = async <T,>(read: Promise<T>): Promise<{ value: T | null; failed: boolean }> => {
  try {
    return { value: await read, failed: false };
  } catch {
    return { value: null, failed: true };
  }
};

/** The standing reads side by side; each failure leaves its part empty, only the profile's is remembered. */
export function useStanding() {
  const [standing, setStanding] = useState<Standing>({
    loading: true,
    profileFailed: false,
    profile: null,
    penalties: [],
    daily: null,
    challenge: null,
  });
  const load = useCallback(async () => {
    const [profile, penalties, daily, challenge] = await Promise.all([
      settle(api.getGameProfile()),
      settle(api.listPenalties()),
      settle(api.getDailyActivity(localDay(new Date()))),
      settle(api.getDesafio()),
    ]);
    setStanding({
      loading: false,
      profileFailed: profile.failed,
      profile: profile.value,
      penalties: penalties.value ?? [],
      daily: daily.value,
      challenge: challenge.value,
    });
  }, []);
  useEffect(() => {
    void load();
  }, [load]);
  return { standing, reload: load };
}

export interface Feed {
  loading: boolean;
  failed: boolean;
  events: EventRecord[];
  partial: string[];
  truncated: boolean;
}

const FEED_DAYS = 14;
const FEED_LIMIT = 80;

/** The last 14 days of activity in the chosen category; a late answer for an older choice is dropped. */
export function useFeed(category: string | null) {
  const [feed, setFeed] = useState<Feed>({ loading: true, failed: false, events: [], partial: [], truncated: false });
  const latest = useRef(0);
  const load = useCallback(async () => {
    const ticket = ++latest.current;
    setFeed((current) => ({ ...current, loading: true }));
    try {
      const answer = await api.listRecentEvents({ days: FEED_DAYS, limit: FEED_LIMIT, category: category ?? undefined });
      if (ticket !== latest.current) return;
      setFeed({
        loading: false,
        failed: false,
        events: answer?.events ?? [],
        partial: answer?.partial ?? [],
        truncated: answer?.truncated === true,
      });
    } catch {
      if (ticket !== latest.current) return;
      setFeed({ loading: false, failed: true, events: [], partial: [], truncated: false });
    }
  }, [category]);
  useEffect(() => {
    void load();
  }, [load]);
  return { feed, reload: load };
}
