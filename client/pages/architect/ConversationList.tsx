import { useState } from 'react';
import type { KeyboardEvent } from 'react';
import { ArchitectTexts } from './architectTexts';
import { BrightspaceBox } from './BrightspaceBox';
import type { ConversationSession } from './chatRecords';
import { conversationName, rowDetail } from './conversationRules';

export interface ConversationListProps {
  ordered: readonly ConversationSession[];
  generalId: string;
  activeId: string;
  running: boolean;
  now: number;
  onSelect(id: string): void;
  onNew(): void;
  onRename(id: string, title: string): void;
  onDelete(id: string): void;
}

const ICON = { general: '◎', guided: '✦', ordinary: '◇' } as const;

function RenameField({ title, onDone }: { title: string; onDone: (title: string | null) => void }) {
  const [text, setText] = useState(title);
  const save = () => {
    const trimmed = text.trim();
    onDone(trimmed !== '' && trimmed !== title ? trimmed : null);
  };
  const onKey = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter') save();
    else if (event.key === 'Escape') {
      event.preventDefault();
      onDone(null);
    }
  };
  return (
    <input
      className="n-input conversation-rename"
      aria-label={ArchitectTexts.rename}
      value={text}
      autoFocus
      onChange={(event) => setText(event.target.value)}
      onKeyDown={onKey}
      onBlur={save}
    />
  );
}

/** Every conversation, the general one first: open, rename and delete. */
export function ConversationList(props: ConversationListProps) {
  const { ordered, generalId, activeId, running, now, onSelect, onNew, onRename, onDelete } = props;
  const [renaming, setRenaming] = useState<string | null>(null);
  return (
    <div className="conversation-list">
      <button type="button" className="n-btn conversation-new" disabled={running} onClick={onNew}>
        + {ArchitectTexts.newConversation}
      </button>
      <ul>
        {ordered.map((session) => {
          const general = session.id === generalId;
          const on = session.id === activeId;
          const icon = general ? ICON.general : session.mestre ? ICON.guided : ICON.ordinary;
          return (
            <li key={session.id} className={`conversation-row${on ? ' is-on' : ''}`}>
              {renaming === session.id ? (
                <RenameField
                  title={session.title}
                  onDone={(title) => {
                    setRenaming(null);
                    if (title !== null) onRename(session.id, title);
                  }}
                />
              ) : (
                <button
                  type="button"
                  className="conversation-open"
                  aria-current={on ? 'true' : undefined}
                  title={general ? ArchitectTexts.generalRowTitle : undefined}
                  disabled={running}
                  onClick={() => !on && onSelect(session.id)}
                >
                  <span className="conversation-icon" aria-hidden="true">
                    {icon}
                  </span>
                  <span className="conversation-name">{conversationName(session, general)}</span>
                  <span className="conversation-when">{rowDetail(session, now)}</span>
                </button>
              )}
              {!general && renaming !== session.id && (
                <span className="conversation-actions">
                  <button type="button" className="n-btn n-btn-ghost" title={ArchitectTexts.rename} aria-label={ArchitectTexts.rename} disabled={running} onClick={() => setRenaming(session.id)}>
                    ✎
                  </button>
                  <button
                    type="button"
                    className="n-btn n-btn-ghost"
                    title={ArchitectTexts.deleteConversation}
                    aria-label={ArchitectTexts.deleteConversation}
                    disabled={running}
                    onClick={() => onDelete(session.id)}
                  >
                    ×
                  </button>
                </span>
              )}
            </li>
          );
        })}
      </ul>
      <BrightspaceBox />
    </div>
  );
}
