import type { StudyConcept } from '../../core/api/areas/study';
import { masteryOf, percent, weakestConcepts } from './studyRules';
import { StudyTexts } from './studyTexts';

/** The track's least known concepts, each bar as wide as its chance of being known. */
export function MasteryCard({ concepts }: { concepts: readonly StudyConcept[] }) {
  if (concepts.length === 0) return null;
  return (
    <section className="study-card study-mastery" aria-label={StudyTexts.mastery}>
      <p className="study-kicker">{StudyTexts.mastery}</p>
      <ul>
        {weakestConcepts(concepts).map((concept) => {
          const mastery = masteryOf(concept);
          const shown = percent(concept.p_know);
          return (
            <li key={concept.name} className="study-concept" title={mastery.label}>
              <span className="study-concept-name">{concept.name}</span>
              <span className="study-concept-bar" aria-hidden="true">
                <span style={{ width: `${shown}%`, background: `var(${mastery.color})` }} />
              </span>
              <span className="study-concept-figure">{(concept.opportunities ?? 0) > 0 ? `${shown}%` : '·'}</span>
            </li>
          );
        })}
      </ul>
    </section>
  );
}
