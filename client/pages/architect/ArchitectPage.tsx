import { useCallback, useEffect, useRef, useState } from 'react';
import { DialogView } from '../../core/dialogs/DialogView';
import { useDialog } from '../../core/dialogs/useDialog';
import { useNarrowViewport } from '../../shell/theme/useNarrowViewport';
import { AccountChips } from './AccountChips';
import { ArchitectTexts, deleteQuestion } from './architectTexts';
import type { AssistantRequest } from './assistantRequest';
import { newId } from './chatRecords';
import { Composer } from './Composer';
import { ConversationList } from './ConversationList';
import { conversationName } from './conversationRules';
import { displayOrder, generalId, isGeneralId, newConversation } from './conversationStore';
import { ConversationTabs } from './ConversationTabs';
import { FocusSessionPill } from './FocusSessionPill';
import { MessageView } from './MessageView';
import { QuickPrompts } from './QuickPrompts';
import { SpeechHeaderControls, SpeechToggle } from './SpeechControls';
import { useAccountFigures } from './useAccountFigures';
import { useAgentRun } from './useAgentRun';
import type { FinishedRun } from './useAgentRun';
import { useAutoTitle } from './useAutoTitle';
import { useAvailability } from './useAvailability';
import { useSpeech } from './useSpeech';
import { useConversations } from './useConversations';
import { useHandOver } from './useHandOver';
import { useScrollToEnd } from './useScrollToEnd';
import './architect.css';

export interface ArchitectPageProps {
  /** A request handed over by another page through the stage, or null. */
  request?: AssistantRequest | null;
  /** Tells the stage the request was taken. */
  consumeRequest?: () => void;
  /** In the stage's drawer: tabs in place of the side column. */
  compact?: boolean;
}

const ignore = () => undefined;

/** The conversation with the assistant: the page in its corridor and the body of the drawer. */
export function ArchitectPage({ request = null, consumeRequest = ignore, compact = false }: ArchitectPageProps) {
  const conversations = useConversations();
  const availability = useAvailability();
  const figures = useAccountFigures();
  const dialog = useDialog();
  const narrow = useNarrowViewport();
  const [text, setText] = useState('');
  const [listOpen, setListOpen] = useState(false);
  const speech = useSpeech();
  const latestSpeech = useRef(speech);
  latestSpeech.current = speech;
  const askTitle = useAutoTitle(conversations);
  const onFinished = useCallback(
    (run: FinishedRun, userText: string) => {
      askTitle(userText, run.text);
      const voice = latestSpeech.current;
      if (run.text !== '' && voice.on && voice.available) voice.speak(run.message.id, run.message.content);
    },
    [askTitle],
  );
  const agent = useAgentRun(conversations, availability.markOnline, onFinished);
  useHandOver(conversations, agent, request, consumeRequest);

  const { userId, sessions, activeId, active, messages, running } = { ...conversations, running: agent.running };
  const general = generalId(userId);
  const ordered = displayOrder(sessions, userId);
  const now = Date.now();

  useEffect(() => {
    if (!listOpen) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      setListOpen(false);
    };
    window.addEventListener('keydown', onKey);
    return () => window.removeEventListener('keydown', onKey);
  }, [listOpen]);

  const messageList = useRef<HTMLOListElement>(null);
  useScrollToEnd(messageList, messages, activeId);

  const send = (message: string) => {
    if (running || message.trim() === '') return;
    setText('');
    agent.send(message);
  };
  const startNew = () => {
    if (running) return;
    conversations.open(newConversation(newId(), Date.now()));
    setListOpen(false);
  };
  const select = (id: string) => {
    if (running || id === activeId) return;
    conversations.select(id);
    setListOpen(false);
  };
  const remove = async (id: string) => {
    if (running) return;
    if (isGeneralId(id, userId)) {
      await dialog.showAlert(ArchitectTexts.generalPermanent);
      return;
    }
    const title = sessions.find((session) => session.id === id)?.title ?? '';
    const confirmed = await dialog.showConfirm(deleteQuestion(title), {
      confirmLabel: ArchitectTexts.deleteConfirmLabel,
      destructive: true,
    });
    if (confirmed) conversations.remove(id);
  };

  const list = (
    <ConversationList
      ordered={ordered}
      generalId={general}
      activeId={activeId}
      running={running}
      now={now}
      onSelect={select}
      onNew={startNew}
      onRename={conversations.rename}
      onDelete={(id) => void remove(id)}
    />
  );
  const side = !compact && !narrow;
  const last = messages.at(-1);

  return (
    <div className={`assistant-page${compact ? ' is-compact' : ''}`}>
      {side && <aside className="assistant-side">{list}</aside>}
      <div className="assistant-main">
        {compact && (
          <ConversationTabs
            ordered={ordered}
            generalId={general}
            activeId={activeId}
            running={running}
            onSelect={select}
            onNew={startNew}
            onAll={() => setListOpen(true)}
          />
        )}
        <header className="assistant-head">
          {!compact && narrow && (
            <button type="button" className="n-btn n-btn-ghost" title={ArchitectTexts.conversations} aria-label={ArchitectTexts.conversations} onClick={() => setListOpen(true)}>
              ☰
            </button>
          )}
          <h3 className="assistant-title">{active ? conversationName(active, active.id === general) : ''}</h3>
          {availability.online !== null && (
            <span className={`assistant-status${availability.online ? ' is-online' : ' is-off'}`}>
              {availability.online ? ArchitectTexts.online : ArchitectTexts.unavailable}
            </span>
          )}
          {speech.available && <SpeechHeaderControls speech={speech} />}
          <AccountChips figures={figures} />
        </header>
        {availability.online === false && (
          <p className="assistant-banner" role="status">
            {ArchitectTexts.unavailableBanner}
          </p>
        )}
        <FocusSessionPill />
        {messages.length === 0 ? (
          <section className="assistant-empty">
            <h4>{ArchitectTexts.emptyTitle}</h4>
            <p>{ArchitectTexts.emptyLead}</p>
            <p>{ArchitectTexts.emptyHint}</p>
            <QuickPrompts className="assistant-prompts" disabled={running} onSend={send} />
          </section>
        ) : (
          <ol ref={messageList} className="chat-list" aria-live="polite">
            {messages.map((message) => (
              <MessageView
                key={message.id}
                message={message}
                onRetry={message === last && message.error && !running ? agent.retry : undefined}
                onListen={speech.available && message.role === 'assistant' ? speech.speak : undefined}
                playing={speech.playing === message.id}
              />
            ))}
          </ol>
        )}
        {messages.length > 0 && !running && <QuickPrompts className="assistant-prompts is-strip" disabled={running} onSend={send} />}
        <Composer text={text} onText={setText} running={running} onSend={() => send(text)} onStop={agent.stop}
          speechToggle={speech.available ? <SpeechToggle speech={speech} /> : undefined}
        />
      </div>
      {listOpen && (
        <div className="assistant-overlay" onClick={() => setListOpen(false)}>
          <div
            className="assistant-overlay-panel"
            role="dialog"
            aria-modal="true"
            aria-label={ArchitectTexts.conversations}
            onClick={(event) => event.stopPropagation()}
          >
            {list}
          </div>
        </div>
      )}
      <DialogView dialog={dialog.dialog} onConfirm={dialog.handleConfirm} onCancel={dialog.handleCancel} />
    </div>
  );
}
