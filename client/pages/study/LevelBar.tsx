import { LEVEL_COUNT } from './studyRules';

/** Ten equal segments, the first `level` of them filled. */
export function LevelBar({ level }: { level: number }) {
  return (
    <span className="study-level-bar" aria-hidden="true">
      {Array.from({ length: LEVEL_COUNT }, (_, index) => (
        <span key={index} className={index < level ? 'is-filled' : undefined} />
      ))}
    </span>
  );
}
