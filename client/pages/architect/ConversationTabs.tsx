import { ArchitectTexts } from './architectTexts';
import type { ConversationSession } from './chatRecords';
import { conversationName, tabConversations } from './conversationRules';

export interface ConversationTabsProps {
  /** In display order, the general conversation first. */
  ordered: readonly ConversationSession[];
  generalId: string;
  activeId: string;
  running: boolean;
  onSelect(id: string): void;
  onNew(): void;
  onAll(): void;
}

/** The drawer's strip of conversations: a few tabs, a new one, and the way to all of them. */
export function ConversationTabs({ ordered, generalId, activeId, running, onSelect, onNew, onAll }: ConversationTabsProps) {
  const tabs = tabConversations(ordered, activeId, (id) => id === generalId);
  const hidden = ordered.length > tabs.length;
  return (
    <div className="conversation-tabs">
      <div className="conversation-tablist" role="tablist" aria-label={ArchitectTexts.conversations}>
        {tabs.map((session) => {
          const on = session.id === activeId;
          const name = conversationName(session, session.id === generalId);
          return (
            <button
              key={session.id}
              type="button"
              role="tab"
              aria-selected={on}
              className={`conversation-tab${on ? ' is-on' : ''}`}
              title={name}
              disabled={running && !on}
              onClick={() => !on && onSelect(session.id)}
            >
              {name}
            </button>
          );
        })}
      </div>
      <button
        type="button"
        className="conversation-tab is-new"
        title={ArchitectTexts.newConversation}
        aria-label={ArchitectTexts.newConversation}
        disabled={running}
        onClick={onNew}
      >
        +
      </button>
      <button type="button" className="conversation-tab is-all" title={ArchitectTexts.allTabsTitle} onClick={onAll}>
        {ArchitectTexts.allTabs}
        {hidden ? ` (${ordered.length})` : ''}
      </button>
    </div>
  );
}
