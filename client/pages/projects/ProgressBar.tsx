import { clampPercent } from './projectRules';
import { ProjectsTexts } from './projectsTexts';

/** A bar from 0 to 100; a missing value shows an empty bar that says so. */
export function ProgressBar({ value, label }: { value: number | undefined | null; label: string }) {
  const known = typeof value === 'number' && Number.isFinite(value);
  const percent = known ? clampPercent(value) : 0;
  return (
    <div
      className="projects-bar"
      role="progressbar"
      aria-label={label}
      aria-valuemin={0}
      aria-valuemax={100}
      aria-valuenow={known ? Math.round(percent) : undefined}
      aria-valuetext={known ? undefined : ProjectsTexts.progressUnknown}
    >
      <span style={{ width: `${percent}%` }} />
    </div>
  );
}
