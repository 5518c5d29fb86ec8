import { Fragment } from 'react';
import type { StudyConcept } from '../../../core/api/areas/study';
import { masteryOf, percent } from '../studyRules';
import type { ChosenConcept, KnowledgeMeasure } from './KnowledgeGraph';
import { isObserved, masteryKind, parentsInGroup } from './knowledgeLayout';
import type { KnowledgeGroup } from './knowledgeLayout';
import { KnowledgeTexts } from './knowledgeTexts';

interface ConceptDetailProps {
  concept: StudyConcept;
  group: KnowledgeGroup;
  measure: KnowledgeMeasure;
  onSelect(name: string): void;
  onRequestLesson?: (concept: ChosenConcept) => void;
  requestBusy: boolean;
  onAsk?: (concept: ChosenConcept) => void;
}

function measureLine(concept: StudyConcept, measure: KnowledgeMeasure): string {
  const opportunities = concept.opportunities ?? 0;
  const correct = concept.correct ?? 0;
  if (measure === 'acertos') {
    if (opportunities === 1) return KnowledgeTexts.correctOne(correct, opportunities);
    if (opportunities > 1) return KnowledgeTexts.correctMany(correct, opportunities);
    return KnowledgeTexts.notMeasured;
  }
  return isObserved(concept) ? KnowledgeTexts.measured(opportunities, correct) : KnowledgeTexts.propagated;
}

/** What is known of the chosen concept, what it rests on, and what to do about it. */
export function ConceptDetail({ concept, group, measure, onSelect, onRequestLesson, requestBusy, onAsk }: ConceptDetailProps) {
  const names = new Map(group.concepts.map((c) => [c.name, c]));
  const parents = parentsInGroup(concept, names);
  const chosen: ChosenConcept = { ...concept, grp: group.title };
  return (
    <aside className={`kg-detail is-${masteryKind(concept)}`} aria-live="polite">
      <p className="kg-detail-mastery">{masteryOf(concept).label}</p>
      <h3 className="kg-detail-name">{concept.name}</h3>
      <p className="kg-detail-measure">{measureLine(concept, measure)}</p>
      {measure === 'bkt' && (
        <dl className="kg-tiles">
          {KnowledgeTexts.tiles.map((tile) => (
            <div key={tile.field} className="kg-tile">
              <dt>{tile.title}</dt>
              <dd>
                <strong>{percent(concept[tile.field])}%</strong>
                <span>{tile.note}</span>
              </dd>
            </div>
          ))}
        </dl>
      )}
      <p className="kg-detail-parents">
        {KnowledgeTexts.dependsOn}
        {parents.length === 0
          ? KnowledgeTexts.isRoot
          : parents.map((parent, index) => (
              <Fragment key={parent}>
                {index > 0 && ', '}
                <button type="button" className="kg-parent" onClick={() => onSelect(parent)}>
                  {parent}
                </button>
              </Fragment>
            ))}
      </p>
      {(onRequestLesson || onAsk) && (
        <div className="kg-actions">
          {onRequestLesson && (
            <button type="button" className="n-choice" disabled={requestBusy} onClick={() => onRequestLesson(chosen)}>
              {requestBusy ? KnowledgeTexts.requestingLesson : KnowledgeTexts.requestLesson}
            </button>
          )}
          {onAsk && (
            <button type="button" className="n-choice" onClick={() => onAsk(chosen)}>
              {KnowledgeTexts.askAssistant}
            </button>
          )}
        </div>
      )}
    </aside>
  );
}
