import { useId, useState } from 'react';
import { AgentText } from '../../../core/a2ui/AgentText';
import { CardEditorTexts } from './cardEditorTexts';
import { FieldIssues } from './FieldIssues';

export interface DescriptionFieldProps {
  value: string;
  onChange(value: string): void;
  /** Whether the card had a description when the editor opened: it then starts as a preview. */
  hadDescription: boolean;
  /** The server's messages about the description from the last save, if it refused it. */
  issues?: readonly string[];
}

const DESCRIPTION_ROWS = 10;

/** The card's description, written as plain text and previewed as the assistant's text is drawn. */
export function DescriptionField({ value, onChange, hadDescription, issues }: DescriptionFieldProps) {
  const [previewing, setPreviewing] = useState(hadDescription);
  const fieldId = useId();
  const issuesId = `${fieldId}-issues`;
  const refused = issues !== undefined && issues.length > 0;
  const empty = value === '';
  return (
    <div className="card-editor-field">
      <div className="card-editor-row">
        <label className="n-kicker" htmlFor={fieldId}>
          {CardEditorTexts.description}
        </label>
        {!empty && (
          <button type="button" className="n-btn n-btn-ghost card-editor-mode" onClick={() => setPreviewing((shown) => !shown)}>
            {previewing ? CardEditorTexts.edit : CardEditorTexts.preview}
          </button>
        )}
      </div>
      {previewing && !empty ? (
        <div className="card-editor-preview">
          <AgentText content={value} />
        </div>
      ) : (
        <textarea
          id={fieldId}
          className="n-input card-editor-desc"
          rows={DESCRIPTION_ROWS}
          value={value}
          // A card that had a description opens on its preview; asking to edit it means writing now.
          autoFocus={hadDescription}
          onChange={(event) => onChange(event.target.value)}
          aria-invalid={refused || undefined}
          aria-describedby={refused ? issuesId : undefined}
        />
      )}
      <FieldIssues id={issuesId} messages={issues} />
    </div>
  );
}
