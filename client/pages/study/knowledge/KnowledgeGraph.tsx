import { useMemo, useState } from 'react';
import type { KeyboardEvent } from 'react';
import type { StudyConcept, TrackId } from '../../../core/api/areas/study';
import { masteryOf, percent } from '../studyRules';
import { ConceptDetail } from './ConceptDetail';
import { defaultSelection, isObserved, layoutGroups, masteryKind } from './knowledgeLayout';
import type { KnowledgeGroup, PlacedNode, SelectedConcept } from './knowledgeLayout';
import { KnowledgeTexts } from './knowledgeTexts';
import './knowledge.css';

export type KnowledgeMeasure = 'bkt' | 'acertos';

/** A concept handed to the owner: its fields, its group's title and its track. */
export type ChosenConcept = StudyConcept & { grp: string; track_id?: TrackId };

export interface KnowledgeGraphProps {
  groups: readonly KnowledgeGroup[];
  /** All tracks' concepts by track; null while they load. */
  generalGroups?: readonly KnowledgeGroup[] | null;
  trackTitle: string;
  showScopeSwitch?: boolean;
  measure?: KnowledgeMeasure;
  onRequestLesson?: (concept: ChosenConcept) => void;
  requestBusy?: boolean;
  onAsk?: (concept: ChosenConcept) => void;
}

const NAME_CHARACTERS = 18;
const NAME_BELOW_PX = 38;

const shortName = (name: string) => (name.length > NAME_CHARACTERS ? `${name.slice(0, NAME_CHARACTERS - 1)}…` : name);

const nodeFigure = (concept: StudyConcept) =>
  isObserved(concept) ? String(percent(concept.p_know)) : KnowledgeTexts.unobservedFigure;

const nodeName = (concept: StudyConcept) =>
  KnowledgeTexts.nodeName(
    concept.name,
    masteryOf(concept).label,
    isObserved(concept) ? `${percent(concept.p_know)}%` : KnowledgeTexts.notObserved,
  );

/** The concepts of a track, or of all tracks, as a layered map coloured by mastery. */
export function KnowledgeGraph(props: KnowledgeGraphProps) {
  const { showScopeSwitch = true, measure = 'bkt' } = props;
  const [general, setGeneral] = useState(false);
  const groups = general && props.generalGroups ? props.generalGroups : props.groups;
  const drawing = useMemo(() => layoutGroups(groups), [groups]);
  const [picked, setPicked] = useState<SelectedConcept | null>(null);
  const selected = defaultSelection(groups, picked);

  const isSelected = (group: string, node: PlacedNode) =>
    selected !== null && selected.group === group && selected.name === node.concept.name;
  const select = (group: string, name: string) => setPicked({ group, name });
  const onNodeKey = (event: KeyboardEvent, group: string, name: string) => {
    if (event.key !== 'Enter' && event.key !== ' ') return;
    event.preventDefault();
    select(group, name);
  };

  const selectedGroup = groups.find((group) => group.title === selected?.group);
  const selectedConcept = selectedGroup?.concepts.find((concept) => concept.name === selected?.name);

  return (
    <section className="kg" aria-label={KnowledgeTexts.kicker}>
      <header className="kg-header">
        <div>
          <p className="kg-kicker">{KnowledgeTexts.kicker}</p>
          <h2 className="kg-heading">{KnowledgeTexts.heading}</h2>
          <p className="kg-reading">{KnowledgeTexts.reading}</p>
        </div>
        {showScopeSwitch && (
          <div className="kg-scope" role="radiogroup">
            <button type="button" className="n-choice" role="radio" aria-checked={!general} title={props.trackTitle} onClick={() => setGeneral(false)}>
              {KnowledgeTexts.scopeTrack}
            </button>
            <button
              type="button"
              className="n-choice"
              role="radio"
              aria-checked={general}
              disabled={!props.generalGroups}
              title={props.generalGroups ? undefined : KnowledgeTexts.loading}
              onClick={() => setGeneral(true)}
            >
              {KnowledgeTexts.scopeGeneral}
            </button>
          </div>
        )}
      </header>
      <ul className="kg-legend">
        {KnowledgeTexts.legend.map(({ mastery, label }) => (
          <li key={mastery} className={`kg-legend-item is-${mastery}`}>
            {label}
          </li>
        ))}
      </ul>
      {drawing.groups.length === 0 ? (
        <p className="kg-empty">{KnowledgeTexts.empty}</p>
      ) : (
        <div className="kg-body">
          <div className="kg-scroll">
            <svg
              className="kg-map"
              role="group"
              aria-label={KnowledgeTexts.graphLabel}
              width={drawing.width}
              height={drawing.height}
              viewBox={`0 0 ${drawing.width} ${drawing.height}`}
            >
              {drawing.groups.map((group) => {
                const active = (name: string) => selected?.group === group.title && selected.name === name;
                return (
                  <g key={group.title}>
                    <text className="kg-group-title" x={30} y={group.titleY + 10}>
                      {group.title.toUpperCase()}
                    </text>
                    {group.edges.map((edge) => (
                      <path
                        key={`${edge.parent}>${edge.child}`}
                        d={edge.path}
                        className={`kg-edge${active(edge.parent) || active(edge.child) ? ' is-active' : ''}`}
                      />
                    ))}
                    {group.nodes.map((node) => (
                      <g
                        key={node.concept.name}
                        className={`kg-node is-${masteryKind(node.concept)}${isSelected(group.title, node) ? ' is-selected' : ''}`}
                        transform={`translate(${node.x} ${node.y})`}
                        role="button"
                        tabIndex={0}
                        aria-label={nodeName(node.concept)}
                        aria-pressed={isSelected(group.title, node)}
                        onClick={() => select(group.title, node.concept.name)}
                        onKeyDown={(event) => onNodeKey(event, group.title, node.concept.name)}
                      >
                        <circle className="kg-node-circle" r={22} />
                        <text className="kg-node-figure" textAnchor="middle" dy="0.35em">
                          {nodeFigure(node.concept)}
                        </text>
                        <text className="kg-node-name" textAnchor="middle" y={NAME_BELOW_PX}>
                          {shortName(node.concept.name)}
                        </text>
                      </g>
                    ))}
                  </g>
                );
              })}
            </svg>
          </div>
          {selectedGroup && selectedConcept && (
            <ConceptDetail
              concept={selectedConcept}
              group={selectedGroup}
              measure={measure}
              onSelect={(name) => select(selectedGroup.title, name)}
              onRequestLesson={props.onRequestLesson}
              requestBusy={props.requestBusy ?? false}
              onAsk={props.onAsk}
            />
          )}
        </div>
      )}
    </section>
  );
}
