import { hashOf, Route } from '../../core/routes';
import { ArchitectTexts } from './architectTexts';
import type { AccountFigures } from './useAccountFigures';

const goTo = (hash: string) => () => (window.location.hash = hash);

/** The account's level, energy, streak and week, each shown once its figure is known. */
export function AccountChips({ figures }: { figures: AccountFigures }) {
  const { level, stamina, staminaMax, streakDays, completedWeek } = figures;
  return (
    <div className="assistant-figures">
      {level !== undefined && (
        <button type="button" className="n-chip" title={ArchitectTexts.levelTitle} onClick={goTo(hashOf(Route.home))}>
          {ArchitectTexts.levelChip(level)}
        </button>
      )}
      {stamina !== undefined && (
        <button type="button" className="n-chip" title={ArchitectTexts.energyTitle} onClick={goTo(hashOf(Route.home))}>
          {ArchitectTexts.energyChip(stamina, staminaMax ?? null)}
        </button>
      )}
      {streakDays !== undefined && streakDays > 0 && (
        <span className="n-chip" title={ArchitectTexts.streakTitle}>
          {ArchitectTexts.streakChip(streakDays)}
        </span>
      )}
      {completedWeek !== undefined && (
        <button type="button" className="n-chip" title={ArchitectTexts.weekTitle} onClick={goTo(hashOf(Route.board))}>
          {ArchitectTexts.weekChip(completedWeek)}
        </button>
      )}
    </div>
  );
}
