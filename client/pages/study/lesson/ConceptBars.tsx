import type { StudyConcept } from '../../../core/api/areas/study';
import { masteryOf, percent } from '../studyRules';
import type { ConceptDelta } from './lessonRules';

/** Concepts as bars as wide as their chance of being known, coloured by mastery. */
export function ConceptBars({ concepts }: { concepts: readonly StudyConcept[] }) {
  return (
    <ul className="lesson-concepts">
      {concepts.map((concept) => {
        const mastery = masteryOf(concept);
        const shown = percent(concept.p_know);
        return (
          <li key={`${String(concept.track_id ?? '')}:${concept.name}`} className="lesson-concept" title={mastery.label}>
            <span className="lesson-concept-name">{concept.name}</span>
            <span className="lesson-concept-bar" aria-hidden="true">
              <span style={{ width: `${shown}%`, background: `var(${mastery.color})` }} />
            </span>
            <span className="lesson-concept-figure">{(concept.opportunities ?? 0) > 0 ? `${shown}%` : '·'}</span>
          </li>
        );
      })}
    </ul>
  );
}

/** What an answer moved: the earlier share at full strength over the later one, drawn fainter. */
export function ConceptDeltaBars({ deltas }: { deltas: readonly ConceptDelta[] }) {
  return (
    <ul className="lesson-concepts">
      {deltas.map((delta) => {
        const color = masteryOf({ name: delta.name, p_know: delta.after, opportunities: 1 }).color;
        return (
          <li key={delta.name} className="lesson-concept">
            <span className="lesson-concept-name">{delta.name}</span>
            <span className="lesson-concept-bar" aria-hidden="true">
              <span style={{ width: `${percent(delta.after)}%`, background: `var(${color})`, opacity: 0.45 }} />
              <span className="is-before" style={{ width: `${percent(delta.before)}%`, background: `var(${color})` }} />
            </span>
            <span className="lesson-concept-figure">
              {percent(delta.before)}% → {percent(delta.after)}%
            </span>
          </li>
        );
      })}
    </ul>
  );
}
