import { useEffect, useState } from 'react';
import { api } from '../../core/api/api';

export interface AccountFigures {
  level?: number;
  stamina?: number;
  staminaMax?: number;
  streakDays?: number;
  completedWeek?: number;
}

const numberOr = (value: unknown) => (typeof value === 'number' && Number.isFinite(value) ? value : undefined);

/** The account's level, energy, streak and week, asked once; each applies only when its request succeeded. */
export function useAccountFigures(): AccountFigures {
  const [figures, setFigures] = useState<AccountFigures>({});
  useEffect(() => {
    let live = true;
    const apply = (change: AccountFigures) => live && setFigures((current) => ({ ...current, ...change }));
    api.getGameProfile().then(
      (profile) =>
        apply({
          level: numberOr(profile?.level),
          stamina: numberOr(profile?.stamina_current),
          staminaMax: numberOr(profile?.stamina_max),
        }),
      () => undefined,
    );
    api.getBoardStats().then(
      (stats) => apply({ streakDays: numberOr(stats?.streak_days), completedWeek: numberOr(stats?.cards_completed_week) }),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, []);
  return figures;
}
